#include "text/CharsetConversion.h"

#include "base/CaseFolding.h"
#include "base/CodePage.h"
#include "text/EditingView.h"
#include "text/LineItem.h"
#include "text/LineStore.h"
#include "text/TextEditing.h"

#include <algorithm>
#include <array>

namespace tarquel {

namespace {

using Table = std::array<unsigned char, 256>;

Table TableOf(ConversionKind kind) {
    Table table{};
    for (int b = 0; b < 256; ++b) {
        auto c = static_cast<unsigned char>(b);
        switch (kind) {
        case ConversionKind::OemToAnsi:
            table[c] = OemToAnsiByte(c);
            break;
        case ConversionKind::AnsiToOem:
            table[c] = AnsiToOemByte(c);
            break;
        case ConversionKind::UpperOem:
        case ConversionKind::UpperAnsi:
            table[c] = UpperByte(c, kind == ConversionKind::UpperOem);
            break;
        case ConversionKind::LowerOem:
        case ConversionKind::LowerAnsi:
            table[c] = LowerByte(c, kind == ConversionKind::LowerOem);
            break;
        }
        // A line never holds a zero byte: such a byte stays as it is.
        if (table[c] == 0) table[c] = c;
    }
    return table;
}

} // namespace

int64_t ConvertRange(LineStore& lines, ConversionKind kind, const Block& range, bool column) {
    Table table = TableOf(kind);
    int left = column ? range.LeftColumn() : range.firstColumn;
    int right = column ? range.RightColumn() : range.lastColumn;
    int64_t changed = 0;
    int32_t last = std::min(range.lastLine, lines.LineCount() - 1);
    for (int32_t n = std::max(range.firstLine, 0); n <= last; ++n) {
        HugeCollection::Item item = lines.At(n);
        size_t length = LineItem::Length(item);
        size_t from = column || n == range.firstLine ? static_cast<size_t>(std::max(left, 0)) : 0;
        size_t to = length;
        if ((column || n == range.lastLine) && right >= 0 && static_cast<size_t>(right) < length)
            to = static_cast<size_t>(right);
        if (!item || from >= to) continue;
        // The bytes are the store's own (a line's bytes are never shared).
        auto* bytes = reinterpret_cast<unsigned char*>(LineItem::Address(item));
        for (size_t i = from; i < to; ++i) {
            unsigned char converted = table[bytes[i]];
            if (converted != bytes[i]) {
                bytes[i] = converted;
                ++changed;
            }
        }
    }
    return changed;
}

namespace {

void Finish(TextEditing& editing, EditingView& view, const Block& range, bool column) {
    view.Repaint(range.firstLine, column ? range.LeftColumn() : range.firstColumn,
                 range.lastLine > range.firstLine);
    editing.SetModified();
}

} // namespace

bool ConvertCharset(TextEditing& editing, EditingView& view, bool toDos, bool markedLines) {
    LineStore* lines = view.Store();
    if (!lines) return false;
    Block range;
    if (markedLines) {
        range = view.GetBlock();
        if (range.IsEmpty()) return false;
    } else {
        int32_t last = lines->LineCount() - 1;
        range = {0, last, 0, lines->LineLength(last)};
    }
    ConvertRange(*lines, toDos ? ConversionKind::AnsiToOem : ConversionKind::OemToAnsi, range,
                 false);
    Finish(editing, view, range, false);
    return true;
}

bool ChangeCase(TextEditing& editing, EditingView& view, bool toCapitals) {
    LineStore* lines = view.Store();
    Block range = view.GetBlock();
    if (!lines || range.IsEmpty()) return false;
    bool oem = view.DosMode();
    ConversionKind kind = toCapitals ? (oem ? ConversionKind::UpperOem : ConversionKind::UpperAnsi)
                                     : (oem ? ConversionKind::LowerOem : ConversionKind::LowerAnsi);
    bool column = view.IsColumnMode();
    ConvertRange(*lines, kind, range, column);
    Finish(editing, view, range, column);
    return true;
}

} // namespace tarquel
