#include "text/CharsetConversion.h"

#include "base/CaseFolding.h"
#include "base/CodePage.h"
#include "base/Utf8.h"
#include "text/CellBlock.h"
#include "text/EditingView.h"
#include "text/LineChunkWriter.h"
#include "text/LineItem.h"
#include "text/LineStore.h"
#include "text/MemoryReserve.h"
#include "text/TextEditing.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace tarquel {

namespace {

using Table = std::array<unsigned char, 256>;

// Built once for each ConvertRange call, so that the loop over the bytes needs one lookup per byte
// instead of a switch.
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
        case ConversionKind::UpperUtf8:
        case ConversionKind::LowerUtf8:
            table[c] = c; // by character, not by table
            break;
        }
        // A line never holds a zero byte: such a byte stays as it is.
        if (table[c] == 0) table[c] = c;
    }
    return table;
}

// Changes the case of the characters of bytes[from, to) in place.
int64_t ChangeUtf8Case(unsigned char* bytes, size_t from, size_t to, bool upper) {
    // The view covers the very bytes that are rewritten. That works because each character is
    // decoded before it is overwritten and its replacement has the same length. The view stops at
    // to, so nothing beyond the range is decoded.
    std::string_view text(reinterpret_cast<const char*>(bytes), to);
    int64_t changed = 0;
    std::string other;
    for (size_t i = from; i < to;) {
        Utf8Char ch = DecodeUtf8(text, i);
        size_t length = static_cast<size_t>(ch.length);
        if (ch.codePoint != InvalidUtf8) {
            char32_t mapped = upper ? UpperUtf8(ch.codePoint) : LowerUtf8(ch.codePoint);
            other.clear();
            AppendUtf8(other, mapped);
            // A mapping that changes the encoded length is dropped: "ı" takes two bytes and "I"
            // one, so writing it would leave a stray byte behind.
            if (mapped != ch.codePoint && other.size() == length) {
                std::copy(other.begin(), other.end(), bytes + i);
                changed += static_cast<int64_t>(length);
            }
        }
        i += length;
    }
    return changed;
}

} // namespace

namespace {

// Calls part(n, from, to) for the bytes [from, to) of every line n of the
// range (see ConvertRange) that holds some.
template <class Part>
void ForEachPart(const LineStore& lines, const Block& range, bool column, int utf8TabWidth,
                 Part&& part) {
    int left = column ? range.LeftColumn() : range.firstColumn;
    int right = column ? range.RightColumn() : range.lastColumn;
    const bool cells = column && utf8TabWidth > 0;
    CellBlock rectangle;
    if (cells) rectangle = CellBlock::Of(lines, range, utf8TabWidth);
    int32_t last = std::min(range.lastLine, lines.LineCount() - 1);
    for (int32_t n = std::max(range.firstLine, 0); n <= last; ++n) {
        HugeCollection::Item item = lines.At(n);
        size_t length = LineItem::Length(item);
        size_t from = column || n == range.firstLine ? static_cast<size_t>(std::max(left, 0)) : 0;
        size_t to = length;
        if ((column || n == range.lastLine) && right >= 0 && static_cast<size_t>(right) < length)
            to = static_cast<size_t>(right);
        if (cells) {
            Utf8CellSpan span = rectangle.SpanOf(lines.GetLine(n));
            from = static_cast<size_t>(span.from);
            to = static_cast<size_t>(span.to);
        }
        if (!item || from >= to) continue;
        part(n, from, to);
    }
}

// Converts bytes[from, to) in place; the number of bytes that changed.
int64_t ConvertPart(unsigned char* bytes, size_t from, size_t to, ConversionKind kind,
                    const Table& table) {
    if (kind == ConversionKind::UpperUtf8 || kind == ConversionKind::LowerUtf8)
        return ChangeUtf8Case(bytes, from, to, kind == ConversionKind::UpperUtf8);
    int64_t changed = 0;
    for (size_t i = from; i < to; ++i) {
        unsigned char converted = table[bytes[i]];
        if (converted != bytes[i]) {
            bytes[i] = converted;
            ++changed;
        }
    }
    return changed;
}

} // namespace

int64_t ConvertRange(LineStore& lines, ConversionKind kind, const Block& range, bool column,
                     int utf8TabWidth) {
    Table table = TableOf(kind);
    int64_t changed = 0;
    ForEachPart(lines, range, column, utf8TabWidth, [&](int32_t n, size_t from, size_t to) {
        // The bytes are the store's own (a line's bytes are never shared).
        auto* bytes = reinterpret_cast<unsigned char*>(LineItem::Address(lines.At(n)));
        lines.NoteBeforeChange();
        // In place: the store's observer (the recovery journal) is told.
        const int64_t here = ConvertPart(bytes, from, to, kind, table);
        changed += here;
        if (here > 0) lines.NoteRewritten(n);
    });
    return changed;
}

namespace {

void Finish(TextEditing& editing, EditingView& view, const Block& range, bool column) {
    // In a column block the first corner may be the right one, hence LeftColumn as the start of
    // the repaint.
    view.Repaint(range.firstLine, column ? range.LeftColumn() : range.firstColumn,
                 range.lastLine > range.firstLine);
    editing.SetModified();
}

} // namespace

bool ConvertCharset(TextEditing& editing, EditingView& view, bool toDos, bool markedLines) {
    LineStore* lines = view.Store();
    // The byte tables would break the sequences of a UTF-8 window's text.
    if (!lines || view.TextCharset() == Charset::Utf8) return false;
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
    // Older records hold bytes of the other set: undoing them would mix two
    // sets in one document. The conversion ends the history, as the dialog
    // says.
    editing.ResetHistory();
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
    if (view.TextCharset() == Charset::Utf8)
        kind = toCapitals ? ConversionKind::UpperUtf8 : ConversionKind::LowerUtf8;
    bool column = view.IsColumnMode();
    // Each changed line is a converted copy put in place of the old one,
    // which moves into the undo record: the whole change is one undo step.
    Table table = TableOf(kind);
    LineChunkWriter writer;
    MemoryBudget budget; // the copies and the undo record grow as it goes
    std::string work;
    bool done = true;
    {
        UndoStep one(editing);
        ForEachPart(
            *lines, range, column, view.TextCharset() == Charset::Utf8 ? view.TabWidth() : 0,
            [&](int32_t n, size_t from, size_t to) {
                if (!done) return;
                work.assign(lines->GetLine(n));
                auto* bytes = reinterpret_cast<unsigned char*>(work.data());
                if (ConvertPart(bytes, from, to, kind, table) == 0) return;
                constexpr int64_t EntryBytes = 16; // of the undo record
                done = budget.Take(static_cast<int64_t>(work.size()) + EntryBytes);
                if (!done) return; // what was changed stays, as one step
                HugeCollection::Item item = nullptr;
                const size_t room = work.size() * static_cast<size_t>(range.lastLine - n + 1);
                done = writer.Make(work, room, item) && editing.ReplaceLine(n, item, false);
            });
    }
    Finish(editing, view, range, column);
    return done;
}

} // namespace tarquel
