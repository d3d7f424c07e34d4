#include "text/LineSort.h"

#include "base/CaseFolding.h"
#include "base/Utf8.h"
#include "base/WatchedJob.h"
#include "text/BlockLines.h"
#include "text/EditingView.h"
#include "text/LineItem.h"
#include "text/LineStore.h"
#include "text/MemoryReserve.h"
#include "text/TextEditing.h"

#include <algorithm>
#include <cstring>
#include <memory>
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

namespace {

// Below this many lines the range is sorted as one piece; above, it is split
// by sampled keys into buckets of about BucketLines lines that are sorted
// each on its own, on as many threads as the pool has.
constexpr size_t SplitMinimum = size_t{1} << 14;
constexpr size_t BucketLines = size_t{1} << 15;
// Buckets between splitters (the buckets of keys equal to a splitter come
// on top); the sample holds this many keys per bucket.
constexpr size_t MaxBuckets = 1024;
constexpr size_t SamplesPerBucket = 8;
// A splitter is a key's first bytes (any key is a valid splitter).
constexpr size_t SplitterBytes = 64;
// Lines per task of the passes over the range, and the most such tasks per
// thread: their table of bucket counts is the split's memory per thread.
constexpr size_t ChunkLines = size_t{1} << 15;
constexpr size_t ChunksPerThread = 64;
// Lines between two looks at the cancel flag inside a task.
constexpr size_t CancelEvery = 4096;
// Every bucket's number fits the 16 bits a line keeps of it.
static_assert(2 * MaxBuckets + 1 <= UINT16_MAX);

struct Splitter {
    uint64_t prefix;
    uint64_t prefix2;
    std::string key; // folded
};

// One sort of items[first, first + count): the entries are made straight
// into their buckets (the buckets in key order, a bucket's lines in range
// order), every bucket is sorted by itself, and the items are put back.
// Keys compare as whole keys, ties by place in the range, so the result is
// one and the same for any number of buckets and threads.
class RangeSort {
public:
    RangeSort(HugeStringCollection& items, int32_t first, size_t count, const LineOrder& order,
              WorkerPool& pool, WatchedJob& job, std::vector<uint32_t>* sortedFrom)
        : items(items), first(first), count(count), order(order), pool(pool), job(job),
          sortedFrom(sortedFrom),
          fold(order.matchCase || FoldsUtf8(order) ? nullptr : UpperTable(order.oem)) {}

    // False when cancelled; bad_alloc when the memory cannot be had.
    bool Sort() {
        size_t threads = job.Threads();
        size_t buckets = 1;
        if (count >= SplitMinimum)
            buckets = std::clamp(std::max(count / BucketLines, 4 * threads), size_t{2}, MaxBuckets);
        size_t chunks = std::min((count + ChunkLines - 1) / ChunkLines, ChunksPerThread * threads);
        chunkLines = (count + chunks - 1) / chunks;
        chunks = (count + chunkLines - 1) / chunkLines;
        if (FoldsUtf8(order)) capitals.resize(count);
        // Not cleared: every place is written before it is read, and its
        // pages are first touched by the threads of the passes, not all by
        // this one.
        entries = std::make_unique_for_overwrite<Entry[]>(count);
        bucketOf = std::make_unique_for_overwrite<uint16_t[]>(count);
        if (sortedFrom) sortedFrom->resize(count);
        ChooseSplitters(buckets);
        const size_t slots = 2 * splitters.size() + 1; // bucket b: 2 * splitters below + equal
        std::vector<size_t> offsets(chunks * slots, 0);

        // Pass 1: the size of every bucket in every chunk (and the capital
        // keys of a UTF-8 sort without case).
        bool going = job.ForEach(chunks, [&](size_t c) {
            size_t* counts = &offsets[c * slots];
            size_t from = c * chunkLines, to = std::min(count, from + chunkLines);
            for (size_t i = from; i < to; ++i) {
                if ((i - from) % CancelEvery == 0 && job.Cancelled()) return;
                if (!capitals.empty()) capitals[i] = CapitalUtf8Key(KeyOf(LineAt(i), order));
                std::string_view key = Key(i);
                const size_t bucket = BucketOf(MakeEntry(i, key), key);
                bucketOf[i] = static_cast<uint16_t>(bucket);
                ++counts[bucket];
            }
            job.Advance(static_cast<int64_t>(to - from));
        });
        if (!going) return false;
        // Where each chunk's lines of each bucket go: the buckets in the
        // order of their keys, within one the chunks in range order.
        std::vector<size_t> bucketStart(slots + 1, 0);
        size_t at = 0;
        for (size_t step = 0; step < slots; ++step) {
            size_t b = order.descending ? slots - 1 - step : step;
            bucketStart[b] = at;
            for (size_t c = 0; c < chunks; ++c) {
                size_t n = offsets[c * slots + b];
                offsets[c * slots + b] = at;
                at += n;
            }
        }
        // Pass 2: the entries, straight into the buckets pass 1 found.
        going = job.ForEach(chunks, [&](size_t c) {
            size_t* next = &offsets[c * slots];
            size_t from = c * chunkLines, to = std::min(count, from + chunkLines);
            for (size_t i = from; i < to; ++i) {
                if ((i - from) % CancelEvery == 0 && job.Cancelled()) return;
                entries[next[bucketOf[i]]++] = MakeEntry(i, Key(i));
            }
            job.Advance(static_cast<int64_t>(to - from));
        });
        if (!going) return false;
        // Pass 3: each bucket between splitters sorted by itself, the
        // largest first; a bucket of keys equal to a splitter is in range
        // order already.
        struct Piece {
            size_t begin;
            size_t end;
        };
        std::vector<Piece> pieces;
        for (size_t b = 0; b < slots; b += 2) {
            size_t begin = bucketStart[b];
            size_t end = begin;
            for (size_t c = 0; c < chunks; ++c) end = std::max(end, offsets[c * slots + b]);
            if (end - begin > 1) pieces.push_back({begin, end});
        }
        std::sort(pieces.begin(), pieces.end(),
                  [](const Piece& a, const Piece& b) { return a.end - a.begin > b.end - b.begin; });
        going = job.ForEach(pieces.size(), [&](size_t p) {
            SortPiece(pieces[p].begin, pieces[p].end);
            job.Advance(static_cast<int64_t>(pieces[p].end - pieces[p].begin));
        });
        if (!going) return false;
        // Pass 4: the items in their new order, a few milliseconds that are
        // not cancelled: nothing changed before, and once it starts the sort
        // is done.
        // The unchecked puts tell no observer: the recovery journal learns
        // of every sorted line here, on this thread. A packed index is
        // unpacked here too, before the threads write its slots.
        items.Unpack();
        items.NoteBeforeChange();
        pool.ForEach(chunks, [&](size_t c) {
            size_t from = c * chunkLines, to = std::min(count, from + chunkLines);
            for (size_t i = from; i < to; ++i) {
                items.Put(first + static_cast<int32_t>(i), entries[i].item);
                if (sortedFrom) (*sortedFrom)[i] = entries[i].index;
            }
        });
        if (items.Observer())
            for (size_t i = 0; i < count; ++i) items.NoteRewritten(first + static_cast<int32_t>(i));
        return true;
    }

private:
    std::string_view LineAt(size_t i) const {
        return LineItem::View(items.At(first + static_cast<int32_t>(i)));
    }

    // The key of line i as the sort compares it (before folding by fold).
    std::string_view Key(size_t i) const {
        return capitals.empty() ? KeyOf(LineAt(i), order) : std::string_view(capitals[i]);
    }

    Entry MakeEntry(size_t i, std::string_view key) const {
        return {PrefixAt(key, 0, fold), PrefixAt(key, PrefixBytes, fold),
                items.At(first + static_cast<int32_t>(i)), static_cast<uint32_t>(key.size()),
                static_cast<uint32_t>(i)};
    }

    // Splitters from keys spread evenly over the range: buckets - 1 of them
    // (fewer when keys repeat), in ascending order, all different.
    void ChooseSplitters(size_t buckets) {
        if (buckets < 2) return;
        size_t samples = std::min(count, buckets * SamplesPerBucket);
        std::vector<std::string> keys(samples);
        for (size_t s = 0; s < samples; ++s) {
            size_t i = s * count / samples + count / samples / 2;
            std::string key = FoldsUtf8(order) ? CapitalUtf8Key(KeyOf(LineAt(i), order))
                                               : std::string(KeyOf(LineAt(i), order));
            key.resize(std::min(key.size(), SplitterBytes));
            if (fold)
                for (char& ch : key) ch = static_cast<char>(fold[static_cast<unsigned char>(ch)]);
            keys[s] = std::move(key);
        }
        std::sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
            return std::string_view(a).compare(b) < 0; // unsigned bytes
        });
        for (size_t b = 1; b < buckets; ++b) {
            const std::string& key = keys[b * samples / buckets];
            if (!splitters.empty() && splitters.back().key == key) continue;
            splitters.push_back(
                {PrefixAt(key, 0, nullptr), PrefixAt(key, PrefixBytes, nullptr), key});
        }
    }

    // The key of entry against a splitter: negative, 0, positive.
    int CompareWith(const Entry& entry, std::string_view key, const Splitter& s) const {
        if (entry.prefix != s.prefix) return entry.prefix < s.prefix ? -1 : 1;
        if (entry.prefix2 != s.prefix2) return entry.prefix2 < s.prefix2 ? -1 : 1;
        size_t n = std::min(key.size(), s.key.size());
        for (size_t i = 2 * PrefixBytes; i < n; ++i) {
            auto x = static_cast<unsigned char>(key[i]);
            if (fold) x = fold[x];
            auto y = static_cast<unsigned char>(s.key[i]);
            if (x != y) return x < y ? -1 : 1;
        }
        return key.size() < s.key.size() ? -1 : key.size() > s.key.size() ? 1 : 0;
    }

    // 2 x the splitters below the key, plus 1 when it equals the next one.
    size_t BucketOf(const Entry& entry, std::string_view key) const {
        size_t low = 0, high = splitters.size();
        while (low < high) {
            size_t middle = (low + high) / 2;
            if (CompareWith(entry, key, splitters[middle]) > 0)
                low = middle + 1;
            else
                high = middle;
        }
        bool equal = low < splitters.size() && CompareWith(entry, key, splitters[low]) == 0;
        return 2 * low + (equal ? 1 : 0);
    }

    // Sorts entries[begin, end) by the cached bytes; then every run of
    // equal prefixes whose keys go on is sorted again by its next sixteen
    // bytes. Keys hold no zero byte, so in a run of equal prefixes a key
    // that ended there sorts first at the next depth, and a run whose keys
    // all ended is a run of equal keys.
    void SortPiece(size_t from, size_t to) {
        std::vector<Run> runs{{from, to, 0}};
        while (!runs.empty() && !job.Cancelled()) {
            Run run = runs.back();
            runs.pop_back();
            Entry* begin = entries.get() + run.begin;
            Entry* end = entries.get() + run.end;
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
    }

    HugeStringCollection& items;
    const int32_t first;
    const size_t count;
    const LineOrder& order;
    WorkerPool& pool;
    WatchedJob& job;
    std::vector<uint32_t>* const sortedFrom;
    const unsigned char* const fold;
    size_t chunkLines = ChunkLines;
    // Without regard to case, a UTF-8 line sorts by a capital copy of its
    // key, indexed by the line's place in the range.
    std::vector<std::string> capitals;
    std::unique_ptr<Entry[]> entries; // count of them
    // Each line's bucket (slot), found once in pass 1 for pass 2.
    std::unique_ptr<uint16_t[]> bucketOf;
    std::vector<Splitter> splitters;
};

} // namespace

int64_t SortItemsMemory(int64_t lines, unsigned threads) {
    constexpr int64_t perThread = ChunksPerThread * (2 * MaxBuckets + 1) * sizeof(size_t);
    constexpr int64_t sample =
        MaxBuckets * SamplesPerBucket * (sizeof(std::string) + SplitterBytes);
    return lines * static_cast<int64_t>(sizeof(Entry) + sizeof(uint16_t)) +
           static_cast<int64_t>(std::max(threads, 1u)) * perThread + sample;
}

SortOutcome SortItems(HugeStringCollection& items, int32_t first, int32_t last,
                      const LineOrder& order, WorkerPool& pool, Progress& progress,
                      std::vector<uint32_t>* sortedFrom) {
    if (first < 0 || last >= items.itemCount() || first > last) return SortOutcome::NoLines;
    size_t count = static_cast<size_t>(last - first) + 1;
    if (count == 1) {
        if (sortedFrom) sortedFrom->assign(1, 0);
        return SortOutcome::Sorted;
    }
    WatchedJob job(pool, progress, 3 * static_cast<int64_t>(count));
    try {
        RangeSort sort(items, first, count, order, pool, job, sortedFrom);
        return sort.Sort() ? SortOutcome::Sorted : SortOutcome::Cancelled;
    } catch (const std::bad_alloc&) {
        return SortOutcome::NoMemory;
    }
}

bool SortItems(HugeStringCollection& items, int32_t first, int32_t last, const LineOrder& order,
               std::vector<uint32_t>* sortedFrom) {
    WorkerPool caller(1);
    NoProgress quiet;
    return SortItems(items, first, last, order, caller, quiet, sortedFrom) == SortOutcome::Sorted;
}

SortOutcome SortBlockLines(TextEditing& editing, EditingView& view, const SortOptions& options,
                           WorkerPool& pool, Progress& progress) {
    LineStore* store = view.Store();
    Block block = view.GetBlock();
    if (!store || block.IsEmpty()) return SortOutcome::NoLines;
    bool column = view.IsColumnMode();
    int32_t first = block.firstLine;
    int32_t last = std::min(block.lastLine, store->LineCount() - 1);
    if (!column && block.lastColumn == 0) --last;
    if (last <= first) return SortOutcome::NoLines;
    int64_t count = static_cast<int64_t>(last - first) + 1;
    // The keys, the threads' share, where each line came from (for undo)
    // and the pieces of a column sort.
    if (AvailableMemory() < SortItemsMemory(count, pool.Threads()) +
                                count * static_cast<int64_t>(sizeof(uint32_t) + 2 * sizeof(void*)) +
                                SortReserve)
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
        if (SortOutcome sorted =
                SortItems(*pieces, 0, pieces->itemCount() - 1, order, pool, progress);
            sorted != SortOutcome::Sorted)
            return sorted;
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
        if (SortOutcome sorted =
                SortItems(*pieces, 0, pieces->itemCount() - 1, order, pool, progress);
            sorted != SortOutcome::Sorted)
            return sorted;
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
    if (SortOutcome sorted = SortItems(*store, first, last, order, pool, progress, &from);
        sorted != SortOutcome::Sorted)
        return sorted;
    editing.RecordLineOrder(first, std::move(from));
    view.Repaint(first, 0, true);
    editing.SetModified();
    return SortOutcome::Sorted;
}

SortOutcome SortBlockLines(TextEditing& editing, EditingView& view, const SortOptions& options) {
    WorkerPool caller(1);
    NoProgress quiet;
    return SortBlockLines(editing, view, options, caller, quiet);
}

} // namespace tarquel
