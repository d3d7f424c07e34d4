/*
 * Paints one line of text in a bordered box, which the constructor sizes to fit that text.
 */
#include "bars/qt/ToolTipWindow.h"

#include <QPainter>
#include <QToolTip>

namespace tarquel {

namespace {
const QColor tipColour(255, 255, 200);
}

ToolTipWindow::ToolTipWindow(const QString& text, QWidget* parent) : QWidget(parent), text(text) {
    setObjectName(QStringLiteral("ToolTip"));
    // Must come before resize, because sizeHint measures the text with font().
    setFont(QToolTip::font());
    setAttribute(Qt::WA_TransparentForMouseEvents); // never steals the pointer from the button
    resize(sizeHint());
}

QSize ToolTipWindow::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text) + 6, metrics.height() + 4};
}

void ToolTipWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(Qt::black);
    p.setBrush(tipColour);
    // An outline drawn with this pen reaches one pixel beyond the rectangle's width and height, so
    // the -1 keeps the right and bottom border visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawText(QRect(3, 2, width() - 4, height() - 3), Qt::AlignLeft | Qt::AlignTop, text);
}

} // namespace tarquel
