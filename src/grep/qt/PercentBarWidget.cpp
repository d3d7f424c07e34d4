/*
 * Draws a PercentBar, which holds the number and works out the bar's end, as a framed widget. The
 * setters pass values on and ask for a repaint; paintEvent draws from the current state.
 */
#include "grep/qt/PercentBarWidget.h"

#include <QPainter>

namespace tarquel {

PercentBarWidget::PercentBarWidget(QWidget* parent, QColor colour, bool visible, int extra)
    : QWidget(parent), bar(visible), barColour(colour), extraPixel(extra) {
    setMinimumHeight(24);
}

void PercentBarWidget::SetPercent(int value) {
    if (bar.SetPercent(value)) update();
}

void PercentBarWidget::AddPercent(int step) {
    if (bar.AddPercent(step)) update();
}

void PercentBarWidget::ResetPercent() {
    bar.ResetPercent();
    update(rect().adjusted(6, 6, -6, -6));
}

void PercentBarWidget::paintEvent(QPaintEvent*) {
    // A bar created as not visible keeps its number but paints nothing.
    if (!bar.Visible()) return;
    QPainter p(this);
    const int w = width();
    const int h = height();
    p.fillRect(rect(), QColor(0xC0, 0xC0, 0xC0));
    // The sunken frame: dark grey left and top, white right and bottom, two
    // pixels each.
    const QColor dark(0x81, 0x81, 0x81);
    // The frame takes columns 4 and 5 on the left, so the filling starts at 6.
    for (int i = 0; i < 2; ++i) {
        p.setPen(dark);
        p.drawLine(4 + i, 4 + i, 4 + i, h - 5 - i);
        p.drawLine(4 + i, 4 + i, w - 5 - i, 4 + i);
        p.setPen(Qt::white);
        p.drawLine(w - 5 - i, 4 + i, w - 5 - i, h - 5 - i);
        p.drawLine(4 + i, h - 5 - i, w - 5 - i, h - 5 - i);
    }
    // Capped so that the filling leaves the right frame alone: at width 300 it ends at column 293,
    // and the frame has 294 and 295.
    int right = std::min(bar.BarRight(w, extraPixel), w - 6);
    if (right > 6) p.fillRect(QRect(QPoint(6, 6), QPoint(right - 1, h - 6)), barColour);
    p.setPen(Qt::black);
    p.drawText(rect(), Qt::AlignCenter, LabelText());
}

} // namespace tarquel
