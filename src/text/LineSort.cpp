#include "text/LineSort.h"

#include "base/CaseFolding.h"
#include "base/Utf8.h"
#include "text/BlockLines.h"
#include "text/EditingView.h"
#include "text/LineItem.h"
#include "text/LineStore.h"
#include "text/MemoryReserve.h"
#include "text/TextEditing.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace tarquel {

namespace {

constexpr size_t PrefixBytes = sizeof(uint64_t);
// Kept free beyond the sort's own arrays, so that the editor can go on.
constexpr int64_t SortReserve = 1 << 20;

// One line as the sort sees it: sixteen bytes of its key from the current
// depth on, packed so that integer order is byte order; the line itself; its
// place in the range.
struct Entry {
    uint64_t prefix;
    uint64_t prefix2; // the eight bytes after prefix
    HugeCollection::Item item;
    uint32_t length; // of the key
    uint32_t index;
};

template <bool descending> struct EntryOrder {
    // Equal keys stay in their order in either direction.
    bool operator()(const Entry& a, const Entry& b) const {
        if (a.prefix != b.prefix) return descending ? a.prefix > b.prefix : a.prefix < b.prefix;
        if (a.prefix2 != b.prefix2)
            return descending ? a.prefix2 > b.prefix2 : a.prefix2 < b.prefix2;
        return a.index < b.index;
    }
};

std::string_view KeyOf(std::string_view line, const LineOrder& order) {
    if (order.cells) {
        if (!line.data()) return {};
        Utf8CellSpan span = order.cells->SpanOf(line);
        return line.substr(static_cast<size_t>(span.from),
                           static_cast<size_t>(span.to - span.from));
    }
    if (!line.data() || order.keyColumn < 0 || static_cast<size_t>(order.keyColumn) >= line.size())
        return {};
    std::string_view key = line.substr(static_cast<size_t>(order.keyColumn));
    if (order.keyLength >= 0 && key.size() > static_cast<size_t>(order.keyLength))
        key = key.substr(0, static_cast<size_t>(order.keyLength));
    return key;
}

// A UTF-8 key with every character in its capital form; invalid bytes stay.
// It never holds a zero byte when the key holds none.
std::string CapitalUtf8Key(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (size_t i = 0; i < key.size();) {
        Utf8Char c = DecodeUtf8(key, i);
        if (c.codePoint == InvalidUtf8)
            out.push_back(key[i]);
        else
            AppendUtf8(out, UpperUtf8(c.codePoint));
        i += static_cast<size_t>(c.length);
    }
    return out;
}

bool FoldsUtf8(const LineOrder& order) {
    return order.utf8 && !order.matchCase;
}

// Bytes depth..depth+7 of key (zero where the key has ended), through fold.
uint64_t PrefixAt(std::string_view key, size_t depth, const unsigned char* fold) {
    if (depth >= key.size()) return 0;
    size_t n = std::min(PrefixBytes, key.size() - depth);
    const auto* p = reinterpret_cast<const unsigned char*>(key.data()) + depth;
    uint64_t value = 0;
    if (n == PrefixBytes) {
        if (!fold) {
            std::memcpy(&value, p, PrefixBytes);
            return __builtin_bswap64(value);
        }
        return uint64_t{fold[p[0]]} << 56 | uint64_t{fold[p[1]]} << 48 |
               uint64_t{fold[p[2]]} << 40 | uint64_t{fold[p[3]]} << 32 |
               uint64_t{fold[p[4]]} << 24 | uint64_t{fold[p[5]]} << 16 | uint64_t{fold[p[6]]} << 8 |
               uint64_t{fold[p[7]]};
    }
    for (size_t i = 0; i < n; ++i) value = (value << 8) | (fold ? fold[p[i]] : p[i]);
    return value << (8 * (PrefixBytes - n));
}

// A range of entries whose keys agree in their first depth bytes.
struct Run {
    size_t begin;
    size_t end;
    size_t depth;
};

} // namespace

int CompareLines(std::string_view a, std::string_view b, const LineOrder& order) {
    a = KeyOf(a, order);
    b = KeyOf(b, order);
    if (FoldsUtf8(order)) {
        LineOrder exact = order;
        exact.matchCase = true;
        exact.utf8 = false;
        exact.cells = nullptr;
        exact.keyColumn = 0;
        exact.keyLength = -1;
        std::string x = CapitalUtf8Key(a);
        std::string y = CapitalUtf8Key(b);
        return CompareLines(x, y, exact);
    }
    const unsigned char* fold = order.matchCase ? nullptr : UpperTable(order.oem);
    size_t n = std::min(a.size(), b.size());
    int result = 0;
    for (size_t i = 0; i < n && result == 0; ++i) {
        auto x = static_cast<unsigned char>(a[i]);
        auto y = static_cast<unsigned char>(b[i]);
        if (fold) {
            x = fold[x];
            y = fold[y];
        }
        result = x < y ? -1 : x > y ? 1 : 0;
    }
    if (result == 0) result = a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
    return order.descending ? -result : result;
}

bool SortItems(HugeStringCollection& items, int32_t first, int32_t last, const LineOrder& order,
               std::vector<uint32_t>* sortedFrom) {
    if (first < 0 || last >= items.itemCount() || first > last) return false;
    size_t count = static_cast<size_t>(last - first) + 1;
    if (count == 1) {
        if (sortedFrom) sortedFrom->assign(1, 0);
        return true;
    }
    const unsigned char* fold =
        order.matchCase || FoldsUtf8(order) ? nullptr : UpperTable(order.oem);
    try {
        // Without regard to case, a UTF-8 line sorts by a capital copy of its
        // key, indexed like the entries' places in the range.
        std::vector<std::string> capitals(FoldsUtf8(order) ? count : 0);
        std::vector<Entry> entries(count);
        for (size_t i = 0; i < count; ++i) {
            HugeCollection::Item item = items.At(first + static_cast<int32_t>(i));
            std::string_view key = KeyOf(LineItem::View(item), order);
            if (!capitals.empty()) {
                capitals[i] = CapitalUtf8Key(key);
                key = capitals[i];
            }
            entries[i] = {PrefixAt(key, 0, fold), PrefixAt(key, PrefixBytes, fold), item,
                          static_cast<uint32_t>(key.size()), static_cast<uint32_t>(i)};
        }
        // Sort by the cached bytes; then every run of equal prefixes whose
        // keys go on is sorted again by its next sixteen bytes. Keys hold no
        // zero byte, so in a run of equal prefixes a key that ended there
        // sorts first at the next depth, and a run whose keys all ended is a
        // run of equal keys.
        std::vector<Run> runs{{0, count, 0}};
        while (!runs.empty()) {
            Run run = runs.back();
            runs.pop_back();
            auto begin = entries.begin() + static_cast<std::ptrdiff_t>(run.begin);
            auto end = entries.begin() + static_cast<std::ptrdiff_t>(run.end);
            if (run.depth > 0) {
                for (auto e = begin; e != end; ++e) {
                    // Keys this deep are never empty, so the column lies inside the line.
                    std::string_view key =
                        !capitals.empty() ? std::string_view(capitals[e->index])
                        : order.cells
                            ? KeyOf(LineItem::View(e->item), order)
                            : std::string_view(LineItem::Address(e->item) + order.keyColumn,
                                               e->length);
                    e->prefix = PrefixAt(key, run.depth, fold);
                    e->prefix2 = PrefixAt(key, run.depth + PrefixBytes, fold);
                }
            }
            if (order.descending)
                std::sort(begin, end, EntryOrder<true>());
            else
                std::sort(begin, end, EntryOrder<false>());
            size_t next = run.depth + 2 * PrefixBytes;
            for (size_t i = run.begin; i < run.end;) {
                size_t j = i + 1;
                bool goesOn = entries[i].length > next;
                while (j < run.end && entries[j].prefix == entries[i].prefix &&
                       entries[j].prefix2 == entries[i].prefix2) {
                    goesOn = goesOn || entries[j].length > next;
                    ++j;
                }
                if (j - i > 1 && goesOn) runs.push_back({i, j, next});
                i = j;
            }
        }
        if (sortedFrom) {
            sortedFrom->resize(count);
            for (size_t i = 0; i < count; ++i) (*sortedFrom)[i] = entries[i].index;
        }
        for (size_t i = 0; i < count; ++i)
            items.PutAt(first + static_cast<int32_t>(i), entries[i].item);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

SortOutcome SortBlockLines(TextEditing& editing, EditingView& view, const SortOptions& options) {
    LineStore* store = view.Store();
    Block block = view.GetBlock();
    if (!store || block.IsEmpty()) return SortOutcome::NoLines;
    bool column = view.IsColumnMode();
    int32_t first = block.firstLine;
    int32_t last = std::min(block.lastLine, store->LineCount() - 1);
    if (!column && block.lastColumn == 0) --last;
    if (last <= first) return SortOutcome::NoLines;
    int64_t count = static_cast<int64_t>(last - first) + 1;
    if (AvailableMemory() <
        count * static_cast<int64_t>(sizeof(Entry) + 2 * sizeof(void*)) + SortReserve)
        return SortOutcome::NoMemory;

    LineOrder order;
    order.descending = !options.ascending;
    order.matchCase = options.matchCase;
    order.oem = view.DosMode();
    order.utf8 = view.TextCharset() == Charset::Utf8;
    int left = block.LeftColumn();
    int right = block.RightColumn();
    // A UTF-8 window's column block is a rectangle of cells, whose parts
    // start at a byte column of their own in every line.
    const bool cells = column && view.TextCharset() == Charset::Utf8;
    CellBlock rectangle;
    if (cells) rectangle = CellBlock::Of(*store, block, view.TabWidth());

    if (cells && !options.wholeLines) {
        auto pieces = MakeCollection<HugeStringCollection>(static_cast<int32_t>(count), 16);
        if (!pieces) return SortOutcome::NoMemory;
        Block rows = block;
        rows.lastLine = last;
        BlockLines parts(*store, &rows, false, true, view.TabWidth());
        std::string_view piece;
        for (int32_t n = first; n <= last && parts.Next(piece); ++n) {
            // The part goes back where the deletion leaves the left edge.
            std::string_view line = store->GetLine(n);
            Utf8CellSpan span = rectangle.SpanOf(line);
            int after = static_cast<int>(line.size()) - (span.to - span.from);
            int at = rectangle.InsertColumnOf(line);
            if (std::max(after, at) + static_cast<int64_t>(piece.size()) > LineStore::MaxLineLength)
                return SortOutcome::TooLong;
            if (!pieces->AddString(piece)) return SortOutcome::NoMemory;
        }
        if (!SortItems(*pieces, 0, pieces->itemCount() - 1, order)) return SortOutcome::NoMemory;
        TextPosition caret = view.Caret();
        UndoStep one(editing);
        view.SetBlock(rows);
        if (!editing.DeleteBlock()) return SortOutcome::Failed;
        view.SetCaretFields({first, rectangle.InsertColumnOf(store->GetLine(first))});
        if (!editing.InsertLines(std::move(pieces), false, rectangle.left)) {
            editing.TakeBackLastEdit();
            return SortOutcome::Failed;
        }
        view.MoveCaret(caret, false);
        return SortOutcome::Sorted;
    }

    if (column && !options.wholeLines) {
        // The columns are taken out blank-padded to the block's width, sorted
        // and put back in their place; the text beside them stays.
        int width = right - left;
        auto pieces = MakeCollection<HugeStringCollection>(static_cast<int32_t>(count), 16);
        if (!pieces) return SortOutcome::NoMemory;
        std::string piece;
        for (int32_t n = first; n <= last; ++n) {
            std::string_view line = store->GetLine(n);
            int length = static_cast<int>(line.size());
            int removed = std::max(0, std::min(right, length) - left);
            if (std::max(length - removed, left) + width > LineStore::MaxLineLength)
                return SortOutcome::TooLong;
            piece.assign(left < length
                             ? line.substr(static_cast<size_t>(left), static_cast<size_t>(removed))
                             : std::string_view());
            piece.resize(static_cast<size_t>(width), ' ');
            if (!pieces->AddString(piece)) return SortOutcome::NoMemory;
        }
        if (!SortItems(*pieces, 0, pieces->itemCount() - 1, order)) return SortOutcome::NoMemory;
        TextPosition caret = view.Caret();
        UndoStep one(editing);
        view.SetBlock({first, last, left, right});
        if (!editing.DeleteBlock()) return SortOutcome::Failed;
        view.SetCaretFields({first, left});
        if (!editing.InsertLines(std::move(pieces))) {
            // Only memory can fail here: put the columns back.
            editing.TakeBackLastEdit();
            return SortOutcome::Failed;
        }
        view.MoveCaret(caret, false);
        return SortOutcome::Sorted;
    }

    if (cells) {
        order.cells = &rectangle;
    } else if (column) {
        order.keyColumn = left;
        order.keyLength = right - left;
    }
    // The new order is one undo step: where each line came from.
    std::vector<uint32_t> from;
    if (!SortItems(*store, first, last, order, &from)) return SortOutcome::NoMemory;
    editing.RecordLineOrder(first, std::move(from));
    view.Repaint(first, 0, true);
    editing.SetModified();
    return SortOutcome::Sorted;
}

} // namespace tarquel
