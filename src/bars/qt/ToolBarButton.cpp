/*
 * Connects one toolbar button widget to its ToolButton in the bar's model. Mouse events and timer
 * ticks go to the model button, and Handle passes the reports it returns to the ToolBar. The
 * widget keeps only the pointer position, the timer and cached pictures; pressed, enabled and
 * switched-on states are read from the model by index when painting. Since a report can make the
 * bar replace its buttons, handlers check Live first and call Handle last.
 */
#include "bars/qt/ToolBarButton.h"

#include "bars/qt/ToolBar.h"
#include "bars/qt/ToolIcons.h"

#include <QMouseEvent>
#include <QPainter>

namespace tarquel {

ToolBarButton::ToolBarButton(ToolBar& bar, size_t index, QWidget* parent)
    : QWidget(parent), bar(bar), index(index) {
    const ToolbarGeometry& g = bar.Model().Geometry();
    setFixedSize(g.buttonWidth, g.buttonHeight);
    // Without tracking, Qt sends moves only while a mouse button is held.
    setMouseTracking(true); // hovering starts the tooltip timer
    // Qt no longer clears the background, so paintEvent has to fill the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    hoverTimer.setInterval(HoverTickMs);
    connect(&hoverTimer, &QTimer::timeout, this, [this] {
        // The this-> is needed: the plain names are the constructor's parameters, which the lambda
        // does not capture.
        if (Live()) Handle(this->bar.Model().Button(this->index).HoverTick(pointerInside));
    });
}

// After this Live is false, so late events do nothing. The index alone would not do, as it may
// name a different button once the model has a new set.
void ToolBarButton::Detach() {
    detached = true;
    hoverTimer.stop();
}

bool ToolBarButton::Live() const {
    return !detached && index < bar.Model().Count();
}

int ToolBarButton::Command() const {
    return Live() ? bar.Model().Button(index).Command() : 0;
}

// Reads the model without a check, so callers must have tested Live.
void ToolBarButton::SyncTimer() {
    const bool run = bar.Model().Button(index).HoverTimerRunning();
    // Starting a running QTimer restarts its interval, so steady mouse moves would keep putting
    // off the next tick.
    if (run && !hoverTimer.isActive()) hoverTimer.start();
    if (!run) hoverTimer.stop();
}

void ToolBarButton::Handle(const std::vector<int>& reports) {
    SyncTimer();
    update();
    // The toolbar may replace every button while it handles a report, so
    // this object must not be touched after the last call.
    ToolBar& owner = bar;
    // Copied along with the bar reference so that the loop reads no member. The reports must
    // likewise live outside this object, as the callers' vectors do.
    const size_t at = index;
    for (int code : reports) owner.ButtonReported(at, code);
}

void ToolBarButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !Live()) return;
    pointerInside = true;
    Handle(bar.Model().Button(index).MouseDown());
}

void ToolBarButton::mouseMoveEvent(QMouseEvent* event) {
    if (!Live()) return;
    // While the button is held, Qt keeps sending moves from outside the widget, so the position
    // has to be tested.
    pointerInside = rect().contains(event->position().toPoint());
    Handle(bar.Model().Button(index).MouseMove(pointerInside, bar.Model().TooltipsEnabled()));
}

void ToolBarButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !Live()) return;
    ToolButton& button = bar.Model().Button(index);
    const bool inside = rect().contains(event->position().toPoint());
    // A release may come without a move to where it happens.
    std::vector<int> reports = button.MouseMove(inside, bar.Model().TooltipsEnabled());
    // Both lists are joined, move first, and handled once. A separate Handle for the move could
    // replace this button before MouseUp ran.
    for (int code : button.MouseUp(inside)) reports.push_back(code);
    pointerInside = inside;
    Handle(reports);
}

void ToolBarButton::enterEvent(QEnterEvent*) {
    pointerInside = true;
}

void ToolBarButton::leaveEvent(QEvent*) {
    pointerInside = false;
    // While held, leaving is reported by mouseMoveEvent with inside false, so the hover path is
    // skipped.
    if (Live() && !bar.Model().Button(index).Held()) Handle(bar.Model().Button(index).MouseLeft());
}

const QPixmap& ToolBarButton::Picture() {
    const qreal ratio = devicePixelRatioF();
    const bool dark = IsDarkGround(palette().button().color());
    // Pictures are rebuilt only when the pixel ratio or the light or dark ground changes. Enabling
    // needs no rebuild, since both variants are kept.
    if (ratio != pictureRatio || dark != pictureDark) {
        pictureRatio = ratio;
        pictureDark = dark;
        picture = ToolPicture(bar.Model().Button(index).Def().notifyId, ratio, dark);
        disabledPicture = DisabledPicture(picture);
    }
    return bar.Model().Button(index).Enabled() ? picture : disabledPicture;
}

void ToolBarButton::paintEvent(QPaintEvent*) {
    if (!Live()) return;
    const ToolButton& button = bar.Model().Button(index);
    const bool down = button.DrawnDown();
    const int w = width(), h = height();
    const QPalette& pal = palette();
    QPainter p(this);
    p.fillRect(rect(), pal.button());
    // Outer and inner edge lines; (x1, y1)-(x2, y2) inclusive pixels.
    auto line = [&p](const QColor& c, int x1, int y1, int x2, int y2) {
        p.setPen(c);
        p.drawLine(x1, y1, x2, y2);
    };
    const QColor light = pal.light().color(), dark = pal.dark().color();
    const QColor shadow = pal.shadow().color(), mid = pal.midlight().color();
    if (bar.Model().Flat()) {
        const QColor topOuter = down ? shadow : light, bottomOuter = down ? light : shadow;
        const QColor topInner = down ? dark : mid, bottomInner = down ? mid : dark;
        line(topOuter, 0, 0, w - 1, 0);
        line(topOuter, 0, 0, 0, h - 1);
        // Drawn after the top and left lines, so the top-right and bottom-left corner pixels take
        // the bottom colour.
        line(bottomOuter, 0, h - 1, w - 1, h - 1);
        line(bottomOuter, w - 1, 0, w - 1, h - 1);
        line(topInner, 1, 1, w - 2, 1);
        line(topInner, 1, 1, 1, h - 2);
        line(bottomInner, 1, h - 2, w - 2, h - 2);
        line(bottomInner, w - 2, 1, w - 2, h - 2);
    } else {
        // Classic: a black outline without its corner pixels.
        line(shadow, 1, 0, w - 2, 0);
        line(shadow, 1, h - 1, w - 2, h - 1);
        line(shadow, 0, 1, 0, h - 2);
        line(shadow, w - 1, 1, w - 1, h - 2);
        if (down) {
            line(dark, 1, 1, w - 2, 1);
            line(dark, 1, 1, 1, h - 2);
        } else {
            // The light lines stop short of the two-pixel dark edge: at 24 x 22 the top one covers
            // x 1 to 21, and the dark columns are 22 and 21.
            line(light, 1, 1, w - 3, 1);
            line(light, 1, 1, 1, h - 3);
            line(dark, 1, h - 2, w - 2, h - 2);
            line(dark, w - 2, 1, w - 2, h - 2);
            line(dark, 2, h - 3, w - 3, h - 3);
            line(dark, w - 3, 2, w - 3, h - 3);
        }
    }
    // While the switch is held it keeps the plain face, and the dither appears once it is
    // released.
    if (down && button.ToggledOn() && button.Def().isToggle && !button.Pressed()) {
        // A switch that is on shows a lighter, dithered face as pressed switches do.
        QBrush dither(light, Qt::Dense4Pattern);
        // Stays inside the two edge lines: a 24 x 22 button gets a 20 x 18 face.
        p.fillRect(QRect(2, 2, w - 4, h - 4), dither);
    }
    // The picture moves one pixel right and down when sunken. A 19-pixel picture on a 24-pixel
    // button then covers x 3 to 21, still clear of the edge at 22.
    const int offset = down ? 3 : 2;
    p.drawPixmap(offset, offset, Picture());
}

} // namespace tarquel
