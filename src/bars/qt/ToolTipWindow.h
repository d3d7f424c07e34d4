// The small window with a button's tooltip text: a pale yellow box with a
// black border, placed by the toolbar in its top-level window.
#pragma once

#include <QWidget>

namespace tarquel {

class ToolTipWindow : public QWidget {
    Q_OBJECT
public:
    ToolTipWindow(const QString& text, QWidget* parent);

    QString Text() const { return text; }
    // Text width + 6 by text height + 4.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text;
};

} // namespace tarquel
