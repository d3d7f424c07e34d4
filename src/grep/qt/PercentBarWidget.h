// The percentage bar: a sunken frame on light grey with a filled bar and the
// number centred on it.
#pragma once

#include "grep/PercentBar.h"

#include <QColor>
#include <QWidget>

namespace tarquel {

class PercentBarWidget : public QWidget {
    Q_OBJECT
public:
    // extraPixel: the installer's bar ends one pixel further right.
    PercentBarWidget(QWidget* parent, QColor barColour, bool visible, int extraPixel = 0);

    void SetPercent(int value);
    void AddPercent(int step);
    int GetPercent() const { return bar.GetPercent(); }
    void ResetPercent();
    QString LabelText() const { return QString::fromStdString(bar.Label()); }

    QSize sizeHint() const override { return {300, 32}; }

protected:
    void paintEvent(class QPaintEvent* event) override;

private:
    PercentBar bar;
    QColor barColour;
    int extraPixel;
};

} // namespace tarquel
