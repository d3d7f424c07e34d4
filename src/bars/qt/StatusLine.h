// The status line along the bottom of the frame: the fields of the active
// window's kind in their layout, or one message over the whole width, and a
// size grip in the bottom-right corner.
//
// It shows a StatusModel. The frame either keeps its own model and calls
// Apply(model) after each change, or changes Model() and calls Refresh().
#pragma once

#include "bars/StatusModel.h"

#include <QWidget>

class QSizeGrip;

namespace tarquel {

class StatusLine : public QWidget {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);

    void Apply(const StatusModel& model);
    StatusModel& Model() { return model; }
    const StatusModel& Model() const { return model; }
    // Repaints what changed in Model() since the last call.
    void Refresh();

    // What is shown, for the frame and for tests.
    int FieldCount() const { return static_cast<int>(shown.fields.size()); }
    QString FieldText(int number) const; // from 1
    QRect FieldRect(int number) const;   // text area of field number (from 1)
    bool MessageShown() const { return shown.message.shown; }
    QString MessageText() const;
    QColor MessageColour() const;
    QSizeGrip* Grip() const { return grip; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Shown {
        std::vector<StatusField> fields;
        StatusMessage message;
    };
    StatusMetrics Metrics() const;
    std::vector<StatusField> FittedFields() const;
    QRect ToQRect(const StatusRect& r) const;
    void PlaceGrip();

    StatusModel model;
    Shown shown;
    QSizeGrip* grip = nullptr;
};

} // namespace tarquel
