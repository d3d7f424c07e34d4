/*
 * Builds the status line's fields from constant tables per window kind, widens them to suit the
 * font, and computes where each text is drawn. StatusLayout gives the nominal fields;
 * FitStatusFields takes that list with the same kind and shifts the offsets, and StatusFieldRect
 * works on either list. Positions are carried in the fields themselves, so nothing is remembered
 * between calls.
 */
#include "bars/StatusLayout.h"

#include "bars/StatusTexts.h"

#include <algorithm>
#include <array>
#include <span>

namespace tarquel {

namespace {

// Formats must hold exactly one entry more than widths, because StatusLayout reads the rest
// field's alignment at index widths.size(). The spans own nothing and point into the constant
// arrays below.
struct KindLayout {
    std::span<const int> widths;  // fixed fields; one more takes the rest
    std::span<const int> formats; // alignment of every field, the rest field included
    StatusSlots contents;
};

constexpr int L = AlignLeft, C = AlignCentre;

constexpr std::array noneWidths{120};
constexpr std::array noneFormats{L, L};
constexpr std::array textWidths{90, 70, 70, 45};
constexpr std::array textFormats{C, C, C, C, L};
constexpr std::array hexWidths{80, 100, 70, 50, 45};
constexpr std::array hexFormats{C, C, C, C, C, L};
constexpr std::array resultWidths{90, 50, 45, 110, 130};
constexpr std::array resultFormats{C, C, C, C, C, L};

const KindLayout& LayoutOf(int kind) {
    static const KindLayout none{noneWidths, noneFormats, {}};
    static const KindLayout text{
        textWidths,
        textFormats,
        {.caret = 1, .insertMode = 2, .modified = 3, .charset = 4, .fileFacts = 5}};
    static const KindLayout hex{
        hexWidths,
        hexFormats,
        {.caret = 1, .hexByte = 2, .modified = 3, .mode = 4, .charset = 5, .fileFacts = 6}};
    static const KindLayout result{
        resultWidths,
        resultFormats,
        {.caret = 1, .mode = 2, .charset = 3, .fileCount = 4, .hitCount = 5, .searchedIn = 6}};
    switch (kind) {
    case KindText:
        return text;
    case KindHex:
        return hex;
    case KindGrep:
        return result;
    default:
        return none;
    }
}

} // namespace

// Each offset is the sum of the widths before it: 90, 70, 70, 45 gives offsets 0, 90, 160, 230,
// and the rest field starts at 275.
std::vector<StatusField> StatusLayout(int kind) {
    const KindLayout& layout = LayoutOf(kind);
    std::vector<StatusField> fields;
    fields.reserve(layout.widths.size() + 1);
    int x = 0;
    for (size_t i = 0; i < layout.widths.size(); ++i) {
        fields.push_back({x, layout.widths[i], layout.formats[i], {}});
        x += layout.widths[i];
    }
    fields.push_back({x, -1, layout.formats[layout.widths.size()], {}});
    return fields;
}

StatusSlots StatusSlotsFor(int kind) {
    return LayoutOf(kind).contents;
}

std::vector<StatusField> FitStatusFields(std::vector<StatusField> fields, int kind,
                                         const StatusTextMeasure& measure, const StatusMetrics& m) {
    if (!measure) return fields;
    const StatusSlots slots = StatusSlotsFor(kind);
    // The text area of a field is its width less a border on the left and
    // two on the right; a few pixels of air keep the text off the edges.
    constexpr int Air = 6;
    auto widen = [&](int number, const std::string& widest) {
        // Slot numbers start at 1, so 0 means the kind lacks the field. The last field is excluded
        // too, as it has no fixed width to grow.
        if (number < 1 || static_cast<size_t>(number) >= fields.size()) return;
        StatusField& field = fields[static_cast<size_t>(number) - 1];
        // With a border of 4, a 60-pixel text needs 60 + 12 + 6 = 78; a 70-pixel field then grows
        // by 8.
        int needed = measure(widest) + 3 * m.borderX + Air;
        if (field.width < 0 || needed <= field.width) return;
        int grow = needed - field.width;
        field.width = needed;
        // The 1-based number is also the 0-based index of the next field, so the shift starts
        // right after the widened one.
        for (size_t i = static_cast<size_t>(number); i < fields.size(); ++i) fields[i].x += grow;
    };
    // The widest of the texts a field can show.
    auto widest = [&](std::initializer_list<std::string> texts) {
        std::string wide;
        for (const std::string& t : texts)
            if (measure(t) > measure(wide)) wide = t;
        return wide;
    };
    // The hex window's caret field shows an offset, so a line and column text is no measure for
    // it.
    if (kind == KindText || kind == KindGrep) widen(slots.caret, CaretText(99999999, 99999));
    widen(slots.hexByte,
          widest({HexByteText(0x57, false), HexByteText(0xC6, false), HexByteText(0xDB, true)}));
    widen(slots.insertMode, widest({InsertModeText(true), InsertModeText(false)}));
    widen(slots.modified, ModifiedText(true));
    widen(slots.mode, widest({ModeText(0), ModeText(1), ModeText(2)}));
    widen(slots.charset, widest({CharsetText(Charset::Ansi), CharsetText(Charset::Oem),
                                 CharsetText(Charset::Utf8)}));
    return fields;
}

StatusRect StatusInnerRect(int barWidth, const StatusMetrics& m) {
    StatusRect r{m.borderX, m.insetTop, barWidth - m.borderX - m.gripWidth,
                 m.height - m.insetBottom};
    // A bar narrower than its border and grip would give a negative width; this makes it empty
    // instead.
    r.right = std::max(r.right, r.left);
    return r;
}

StatusRect StatusFieldRect(const std::vector<StatusField>& fields, size_t index, int barWidth,
                           const StatusMetrics& m) {
    const StatusRect inner = StatusInnerRect(barWidth, m);
    // An index past the end yields an empty rectangle at the inner right end.
    if (index >= fields.size()) return {inner.right, inner.top, inner.right, inner.bottom};
    const StatusField& f = fields[index];
    const bool last = index + 1 == fields.size();
    StatusRect r{f.x + m.borderX, inner.top, 0, inner.bottom};
    // A field at 0 with width 90 and border 4 spans 4 to 82, the same three borders that
    // FitStatusFields allows for.
    r.right =
        (last || f.width <= 0) ? inner.right : std::min(f.x + f.width - 2 * m.borderX, inner.right);
    // Left is clamped before right, so the width cannot go negative: with the inner end at 84, a
    // field starting at 90 becomes 84 to 84.
    r.left = std::min(r.left, inner.right);
    r.right = std::max(r.right, r.left);
    return r;
}

} // namespace tarquel
