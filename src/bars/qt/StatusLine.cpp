/*
 * Draws a copy of the status model and repaints only what differs from the last state taken over.
 * Apply stores the model, and Refresh compares it with shown, updates shown and asks for a repaint
 * of the whole line or of single fields. Painting and the field queries read shown, not the model.
 * Field widths depend on the font, so a font change fits them anew.
 */
#include "bars/qt/StatusLine.h"

#include "platform/QtColour.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>
#include <QSizeGrip>

namespace tarquel {

namespace {

// A format other than AlignCentre is drawn left-aligned.
Qt::Alignment ToAlignment(int format) {
    return (format == AlignCentre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
}

// A sunken panel around a text area (two pixels out on every side but the bottom).
void Panel(QPainter& p, const QRect& text, const QPalette& pal, int height) {
    // QRect counts its bottom row as inside: a height of 21 gives rows 2 to 19 and leaves row 20
    // free.
    const QRect r(text.left() - 2, 2, text.width() + 4, height - 3);
    // Below two pixels the left and right edges would fall together.
    if (r.width() < 2) return;
    p.setPen(pal.dark().color());
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    // Dark above and left with light below and right makes the panel look sunken; the light lines
    // come last and take the shared corners.
    p.setPen(pal.light().color());
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

} // namespace

StatusLine::StatusLine(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StatusLine"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    grip = new QSizeGrip(this);
    grip->resize(12, 12);
    // Needs the grip to exist already, because FittedFields calls Metrics, which reads the grip's
    // width.
    shown.fields = FittedFields();
}

StatusMetrics StatusLine::Metrics() const {
    StatusMetrics m;
    // Large fonts make the bar taller, never smaller than its 21 pixels.
    m.height = std::max(m.height, fontMetrics().height() + m.insetTop + m.insetBottom + 4);
    m.gripWidth = grip->width();
    return m;
}

QSize StatusLine::sizeHint() const {
    return {400, Metrics().height};
}
QSize StatusLine::minimumSizeHint() const {
    return {0, Metrics().height};
}

void StatusLine::Apply(const StatusModel& other) {
    // This is a copy, so later changes to the caller's model show only after another Apply.
    model = other;
    Refresh();
}

std::vector<StatusField> StatusLine::FittedFields() const {
    const QFontMetrics metrics = fontMetrics();
    return FitStatusFields(
        model.Fields(), model.Kind(),
        [&](const std::string& text) {
            // Measured with the widget's own font, the one paintEvent selects, so fitted widths
            // match the drawn text.
            return metrics.horizontalAdvance(QString::fromStdString(text));
        },
        Metrics());
}

void StatusLine::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Other glyph widths can move every field, so the whole line is repainted.
        shown.fields = FittedFields();
        update();
    }
}

void StatusLine::Refresh() {
    // The model's layout, with the fields whose widest content this font
    // needs more room for widened.
    const std::vector<StatusField> fields = FittedFields();
    const StatusMessage& message = model.Message();
    // The sizes are compared first because this form of std::equal reads as many shown fields as
    // there are new ones. Texts are left out, as they are handled one by one below.
    const bool layoutChanged =
        fields.size() != shown.fields.size() ||
        !std::equal(fields.begin(), fields.end(), shown.fields.begin(),
                    [](const StatusField& a, const StatusField& b) {
                        return a.x == b.x && a.width == b.width && a.format == b.format;
                    });
    const bool messageChanged =
        message.shown != shown.message.shown || message.text != shown.message.text ||
        message.colour != shown.message.colour || message.format != shown.message.format;
    if (layoutChanged || messageChanged) {
        // Takes over the new texts as well, so the loop below has nothing left to do in this case.
        shown = {fields, message};
        update();
        return;
    }
    // Only the fields whose text changed.
    const StatusMetrics m = Metrics();
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].text == shown.fields[i].text) continue;
        shown.fields[i].text = fields[i].text;
        // Under a message the new text is stored without a repaint. When the message goes,
        // messageChanged repaints the whole line and the text appears.
        if (!shown.message.shown) update(ToQRect(StatusFieldRect(fields, i, width(), m)));
    }
}

QString StatusLine::FieldText(int number) const {
    // Numbers start at 1 as in the model; others give an empty result.
    if (number < 1 || number > FieldCount()) return {};
    return QString::fromStdString(shown.fields[static_cast<size_t>(number) - 1].text);
}

QRect StatusLine::FieldRect(int number) const {
    if (number < 1 || number > FieldCount()) return {};
    return ToQRect(
        StatusFieldRect(shown.fields, static_cast<size_t>(number) - 1, width(), Metrics()));
}

QString StatusLine::MessageText() const {
    return shown.message.shown ? QString::fromStdString(shown.message.text) : QString();
}

QColor StatusLine::MessageColour() const {
    return ColourOf(shown.message.colour);
}

QRect StatusLine::ToQRect(const StatusRect& r) const {
    // right and bottom are exclusive: left 10 and right 60 give a width of 50.
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void StatusLine::PlaceGrip() {
    // Bottom-right corner, one pixel in from the right.
    grip->move(width() - grip->width() - 1, height() - grip->height());
}

void StatusLine::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The grip is placed by hand from the right and bottom edges, so each new size has to move it.
    PlaceGrip();
}

void StatusLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const StatusMetrics m = Metrics();
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.button());
    p.setPen(pal.light().color());
    p.drawLine(0, 0, width() - 1, 0);
    p.setFont(font());
    if (shown.message.shown) {
        const QRect inner = ToQRect(StatusInnerRect(width(), m));
        Panel(p, inner, pal, m.height);
        // Set after Panel, which leaves its own light pen behind.
        p.setPen(ColourOf(shown.message.colour));
        // Keeps a long message off the panel's edges. It needs no reset, since painting ends with
        // this branch.
        p.setClipRect(inner);
        p.drawText(inner.adjusted(4, 0, 0, 0), ToAlignment(shown.message.format),
                   QString::fromStdString(shown.message.text));
        return;
    }
    for (size_t i = 0; i < shown.fields.size(); ++i) {
        const QRect r = ToQRect(StatusFieldRect(shown.fields, i, width(), m));
        // A field left without room in a narrow window is skipped, panel included.
        if (r.width() <= 0) continue;
        Panel(p, r, pal, m.height);
        const std::string& text = shown.fields[i].text;
        // Tested after Panel, so an empty field still shows its frame.
        if (text.empty()) continue;
        p.setClipRect(r);
        p.setPen(pal.buttonText().color());
        p.drawText(r, ToAlignment(shown.fields[i].format), QString::fromStdString(text));
        // The next panel reaches two pixels beyond its own text area and would be cut off by this
        // field's clip.
        p.setClipping(false);
    }
}

} // namespace tarquel
