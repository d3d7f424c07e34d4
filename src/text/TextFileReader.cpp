#include "text/TextFileReader.h"

#include "base/Progress.h"
#include "base/Utf8.h"
#include "fs/FileSystem.h"
#include "text/HugeStringCollection.h"
#include "text/LineItem.h"
#include "text/LineScanner.h"
#include "text/LineStore.h"
#include "text/LoadChunk.h"
#include "text/MemoryReserve.h"

#include <bit>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace tarquel {

namespace {

// Room beyond the expected size, so that the read which sees the end of the
// file usually lands in the same chunk.
constexpr size_t EndSlack = 4096;
// Bytes read at a time: small enough to be split while still in the cache.
constexpr size_t SliceSize = size_t{256} << 10;
constexpr size_t CarryRoom = TextFileReader::CarryRoom;
static_assert(CarryRoom == static_cast<size_t>(LineStore::MaxLineLength) + 2);
// Items of loaded lines are collected in a small batch and appended to the
// target in one step, so the per-line work stays in registers and the first
// level cache.
constexpr size_t BatchSize = 512;

LoadStatus StatusOf(int split) {
    switch (split) {
    case SplitLineTooLong:
    case SplitZeroByte:
        return LoadStatus::NotText;
    case SplitTooManyLines:
        return LoadStatus::TooManyLines;
    default:
        return LoadStatus::OutOfMemory;
    }
}

// The line ends in blocks 64-byte blocks from their CR and LF masks, a CR LF
// pair once, also across blocks (crCarry: the byte before was CR).
template <bool crlfOnly>
inline int64_t CountEnds(const uint64_t* cr, const uint64_t* lf, size_t blocks, uint64_t& crCarry) {
    int64_t ends = 0;
    for (size_t b = 0; b < blocks; ++b) {
        uint64_t lfAfterCr = lf[b] & ((cr[b] << 1) | crCarry);
        ends += crlfOnly ? __builtin_popcountll(lfAfterCr)
                         : __builtin_popcountll(cr[b]) + __builtin_popcountll(lf[b] & ~lfAfterCr);
        crCarry = cr[b] >> 63;
    }
    return ends;
}

// The same with the processor's population count instruction: this runs on
// the reading thread, ahead of everything else, and the library's bit count
// would cost as much as the reading itself. (Chosen at run time rather than
// through an ifunc, whose resolver would run before a sanitizer is ready.)
__attribute__((target("popcnt"))) int64_t CountEndsPopcnt(const uint64_t* cr, const uint64_t* lf,
                                                          size_t blocks, bool crlfOnly,
                                                          uint64_t& crCarry) {
    return crlfOnly ? CountEnds<true>(cr, lf, blocks, crCarry)
                    : CountEnds<false>(cr, lf, blocks, crCarry);
}

int64_t CountMaskedEnds(const uint64_t* cr, const uint64_t* lf, size_t blocks, bool crlfOnly,
                        uint64_t& crCarry) {
    static const bool popcnt = __builtin_cpu_supports("popcnt");
    if (popcnt) return CountEndsPopcnt(cr, lf, blocks, crlfOnly, crCarry);
    return crlfOnly ? CountEnds<true>(cr, lf, blocks, crCarry)
                    : CountEnds<false>(cr, lf, blocks, crCarry);
}

// Reads the file into chunks, ahead of the splitting, on a thread of its own
// when one can be started: the kernel's copying and the zeroing of fresh
// pages then overlap the splitting. Only this reader calls Files() while the
// load runs. The splitter takes the chunks in order; each chunk's creator
// reference passes to it.
class ChunkReader {
public:
    ChunkReader(int fd, int64_t sizeHint, bool crlfOnly, int32_t maxLineCount,
                Utf8Validator* validator)
        : fd(fd), sizeHint(sizeHint), crlfOnly(crlfOnly), maxLineCount(maxLineCount),
          validator(validator) {}

    ~ChunkReader() {
        Stop();
        for (size_t i = released; i < chunks.size(); ++i) chunks[i]->Release();
    }

    // True when Stop had to leave the reading thread in a read that nothing
    // wakes: the reader and its chunks must then outlive the load.
    bool Abandoned() const { return abandoned; }

    void Start() {
        if (validator) {
            // The UTF-8 check follows the reading on a thread of its own, so
            // that neither the reading nor the splitting waits for it.
            try {
                checker = std::thread([this] { Check(); });
            } catch (const std::system_error&) {
                feedWhileReading = true;
            }
        }
        try {
            worker = std::thread([this] {
                Run();
                std::lock_guard<std::mutex> lock(mutex);
                workerDone = true;
                changed.notify_all();
            });
        } catch (const std::system_error&) {
            Run(); // no thread to be had: read everything first
            workerDone = true;
        }
    }

    // After the whole file was read: waits until the check has seen it all.
    void FinishCheck() {
        if (checker.joinable()) checker.join();
    }

    void Stop() {
        std::unique_lock<std::mutex> lock(mutex);
        cancelled = true;
        changed.notify_all();
        if (worker.joinable()) {
            // A read that stalls is woken and given up; one that nothing can
            // wake (an uninterruptible mount) is left behind after two seconds.
            for (int tries = 0; !workerDone && tries < 40; ++tries) {
                if (changed.wait_for(lock, std::chrono::milliseconds(50),
                                     [this] { return workerDone; }))
                    break;
                GiveUpReadsOf(static_cast<unsigned long>(worker.native_handle()));
            }
            if (workerDone) {
                lock.unlock();
                worker.join();
                lock.lock();
            } else {
                worker.detach();
                abandoned = true;
            }
        }
        lock.unlock();
        changed.notify_all();
        if (checker.joinable()) checker.join();
    }

    struct View {
        LoadChunk* chunk = nullptr;
        size_t fill = 0;    // bytes of the chunk's data in use (from 0)
        bool final = false; // the chunk gets no more bytes
        bool atEnd = false; // ... and it holds the end of the file
        LoadStatus status = LoadStatus::Ok;
    };

    // Waits until chunk index holds more than seen bytes or is final, at
    // most for limit: false (view untouched) when the reading has not moved
    // on by then.
    bool Wait(size_t index, size_t seen, std::chrono::milliseconds limit, View& out) {
        std::unique_lock<std::mutex> lock(mutex);
        if (!changed.wait_for(lock, limit, [&] {
                return status != LoadStatus::Ok || finished || chunks.size() > index + 1 ||
                       (chunks.size() > index && fills[index] > seen);
            }))
            return false;
        out = Arrived(index);
        return true;
    }

    // What chunk index holds (the mutex held).
    View Arrived(size_t index) {
        View view;
        view.status = status;
        if (status != LoadStatus::Ok || chunks.size() <= index) {
            view.final = view.atEnd = true;
            return view;
        }
        view.chunk = chunks[index];
        view.fill = fills[index];
        view.final = finished || chunks.size() > index + 1;
        view.atEnd = finished && chunks.size() == index + 1;
        return view;
    }

    // The splitter is done with the chunks before index (the check may
    // still need some; they go once it is past them, or at the end).
    void ReleaseBefore(size_t index) {
        std::lock_guard<std::mutex> lock(mutex);
        size_t limit = checker.joinable() ? std::min(index, checked) : index;
        for (; released < limit; ++released) chunks[released]->Release();
    }

private:
    void Run() {
        FileSystem& fs = Files();
        int64_t readSoFar = 0;
        for (;;) {
            int64_t expected = sizeHint > readSoFar ? sizeHint - readSoFar : 0;
            LoadChunk* chunk =
                LoadChunk::Create(CarryRoom + static_cast<size_t>(expected) + EndSlack);
            std::unique_lock<std::mutex> lock(mutex);
            if (!chunk) return Finish(lock, LoadStatus::OutOfMemory);
            if (cancelled) {
                chunk->Release();
                return;
            }
            try {
                // fills first: an entry there without its chunk is never read.
                fills.push_back(CarryRoom);
                chunks.push_back(chunk);
            } catch (const std::bad_alloc&) {
                chunk->Release();
                return Finish(lock, LoadStatus::OutOfMemory);
            }
            size_t fill = CarryRoom;
            const size_t capacity = chunk->Capacity();
            lock.unlock();
            while (fill < capacity) {
                size_t want = capacity - fill < SliceSize ? capacity - fill : SliceSize;
                int64_t got = fs.Read(fd, chunk->Data() + fill, want);
                // Counting the line ends as they arrive finds a file of too
                // many lines long before the splitting would reach its end.
                bool tooMany =
                    got > 0 && CountLineEnds(chunk->Data() + fill, static_cast<size_t>(got));
                lock.lock();
                if (got < 0) return Finish(lock, LoadStatus::FileAccessFailed);
                if (tooMany) return Finish(lock, LoadStatus::TooManyLines);
                if (got == 0) return Finish(lock, LoadStatus::Ok);
                if (feedWhileReading)
                    validator->Feed(chunk->Data() + fill, static_cast<size_t>(got));
                fill += static_cast<size_t>(got);
                readSoFar += got;
                fills.back() = fill;
                bool stop = cancelled;
                lock.unlock();
                changed.notify_all();
                if (stop) return;
            }
        }
    }

    // Adds the line ends of the next bytes of the file to lineEnds (a CR LF
    // pair is one, also across reads); true when the lines of the file are
    // already more than a document may hold.
    bool CountLineEnds(const char* p, size_t n) {
        constexpr size_t Batch = 64;
        uint64_t cr[Batch], lf[Batch];
        while (n > 0) {
            size_t blocks = n / 64 > Batch ? Batch : n / 64;
            size_t span = blocks * 64;
            uint64_t zeros = 0;
            char tail[64];
            if (blocks) {
                LineEndMasks(p, blocks, cr, lf, zeros);
            } else {
                std::memset(tail, ' ', sizeof tail);
                std::memcpy(tail, p, n);
                LineEndMasks(tail, 1, cr, lf, zeros);
                blocks = 1;
                span = n;
            }
            lineEnds += CountMaskedEnds(cr, lf, blocks, crlfOnly, crCarry);
            if (span < 64 * blocks) crCarry = p[span - 1] == '\r'; // the padded last block
            p += span;
            n -= span;
        }
        return lineEnds >= maxLineCount;
    }

    void Finish(std::unique_lock<std::mutex>& lock, LoadStatus result) {
        status = result;
        finished = true;
        lock.unlock();
        changed.notify_all();
    }

    // Feeds the validator every byte read, in order, right behind the reading.
    void Check() {
        size_t index = 0;
        size_t seen = CarryRoom;
        for (;;) {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [&] {
                return cancelled || status != LoadStatus::Ok || finished ||
                       chunks.size() > index + 1 || (chunks.size() > index && fills[index] > seen);
            });
            if (cancelled || status != LoadStatus::Ok || chunks.size() <= index) return;
            LoadChunk* chunk = chunks[index];
            size_t fill = fills[index];
            bool last = finished && chunks.size() == index + 1;
            bool final = finished || chunks.size() > index + 1;
            lock.unlock();
            validator->Feed(chunk->Data() + seen, fill - seen);
            seen = fill;
            if (last) return;
            if (final) {
                ++index;
                seen = CarryRoom;
                lock.lock();
                checked = index;
            }
        }
    }

    const int fd;
    const int64_t sizeHint;
    const bool crlfOnly;
    const int32_t maxLineCount;
    int64_t lineEnds = 0;           // counted by the reading side only
    uint64_t crCarry = 0;           // 1 when the last byte counted was CR
    Utf8Validator* const validator; // fed by the checker (or the reader) only
    bool feedWhileReading = false;
    std::thread worker;
    std::thread checker;
    std::mutex mutex;
    std::condition_variable changed;
    // Guarded by mutex:
    std::vector<LoadChunk*> chunks;
    std::vector<size_t> fills;
    size_t released = 0; // chunks whose creator reference is given back
    size_t checked = 0;  // chunks the check is done with
    bool finished = false;
    bool cancelled = false;
    bool workerDone = false;
    bool abandoned = false;
    LoadStatus status = LoadStatus::Ok;
};

// How long the splitting waits for the reading before it tells the
// progress again (which keeps "Abbruch" alive while a read stalls).
constexpr std::chrono::milliseconds StallStep{100};

} // namespace

LoadStatus TextFileReader::Read(int fd, int64_t sizeHint, bool crlfOnly,
                                HugeStringCollection& target, int32_t& longestLine,
                                ReadControl* control) {
    const int32_t first = target.itemCount();
    const int64_t indexBudget = control ? control->indexBudget : -1;
    const int32_t maxLineCount = control ? control->maxLineCount : LineStore::MaxLineCount;
    Progress* progress = control ? control->progress : nullptr;
    bool sawCr = false, sawLf = false;
    LoadChunk* chunk = nullptr;
    int32_t lines = 0;
    int32_t longest = 0;
    HugeCollection::Item batch[BatchSize];
    size_t batched = 0;
    uint32_t batchedStrings = 0; // items in the batch that point into chunk
    // Appends the batch; its lines pass their references to chunk. Runs
    // before lines of another chunk are emitted.
    auto flush = [&]() -> int {
        // The index is charged before it grows: a file of very many short
        // lines is refused when its index would pass the budget, not after
        // the memory is gone.
        int64_t need = static_cast<int64_t>(target.itemCount()) + static_cast<int64_t>(batched);
        if (indexBudget >= 0 && need > target.capacity()) {
            int64_t step = target.growBy() > 0 ? target.growBy() : 1;
            int64_t slots = target.capacity() + (need - target.capacity() + step - 1) / step * step;
            if (slots * static_cast<int64_t>(sizeof(HugeCollection::Item)) > indexBudget)
                return SplitOutOfMemory;
        }
        if (!target.AppendItems(batch, static_cast<int32_t>(batched))) return SplitOutOfMemory;
        chunk->AddRefs(batchedStrings);
        batched = 0;
        batchedStrings = 0;
        return SplitOk;
    };
    // One line that lies in the current chunk; a SplitResult.
    auto emit = [&](const char* start, size_t length) -> int {
        if (lines >= maxLineCount) return SplitTooManyLines;
        HugeCollection::Item item = length ? LineItem::Pack(start, length, true) : nullptr;
        batch[batched++] = item;
        batchedStrings += item != nullptr;
        ++lines;
        if (static_cast<int32_t>(length) > longest) longest = static_cast<int32_t>(length);
        return batched == BatchSize ? flush() : SplitOk;
    };

    LoadStatus status = LoadStatus::Ok;
    {
        // On the heap: a reading thread that cannot be woken keeps it.
        auto owned = std::make_unique<ChunkReader>(fd, sizeHint, crlfOnly, maxLineCount,
                                                   control ? control->validator : nullptr);
        ChunkReader& reader = *owned;
        reader.Start();
        size_t index = 0;
        size_t lineStart = CarryRoom; // of the unfinished line in the chunk
        size_t seen = CarryRoom;      // bytes of the chunk split so far
        const char* carry = nullptr;  // the unfinished line of the previous chunk
        size_t carryLength = 0;
        int64_t doneBytes = 0;
        for (;;) {
            ChunkReader::View view;
            bool stopped = false;
            // A read that stalls (a pipe, procfs, a hung mount) still lets
            // the window with "Abbruch" appear and answer.
            while (!reader.Wait(index, seen, StallStep, view)) {
                if (progress && !progress->Step(doneBytes, sizeHint > 0 ? sizeHint : 0)) {
                    stopped = true;
                    break;
                }
            }
            if (stopped) {
                status = LoadStatus::Cancelled;
                break;
            }
            if (view.status != LoadStatus::Ok || !view.chunk) {
                status = view.status != LoadStatus::Ok ? view.status : LoadStatus::OutOfMemory;
                break;
            }
            if (view.chunk != chunk) {
                // The next chunk: the unfinished line moves in front of its
                // bytes. (A file that ends exactly where a chunk is full ends
                // in an empty last chunk.)
                if (carryLength)
                    std::memcpy(view.chunk->Data() + CarryRoom - carryLength, carry, carryLength);
                chunk = view.chunk;
                reader.ReleaseBefore(index);
                lineStart = CarryRoom - carryLength;
            }
            char* data = chunk->Data();
            if (!crlfOnly && !(sawCr && sawLf) && view.fill > seen) {
                // Which line ends the file uses: one look per new block,
                // ending as soon as both kinds were seen.
                const size_t fresh = view.fill - seen;
                if (!sawCr) sawCr = std::memchr(data + seen, '\r', fresh) != nullptr;
                if (!sawLf) sawLf = std::memchr(data + seen, '\n', fresh) != nullptr;
            }
            size_t remainder = 0;
            int split = ScanLines(data + lineStart, view.fill - lineStart, crlfOnly, view.atEnd,
                                  LineStore::MaxLineLength, remainder, emit);
            if (split == SplitOk) {
                lineStart += remainder;
                if (view.atEnd) split = emit(data + lineStart, view.fill - lineStart);
            }
            if (int flushed = flush(); split == SplitOk) split = flushed;
            if (split != SplitOk) {
                status = StatusOf(split);
                break;
            }
            if (view.atEnd) break;
            if (progress) {
                doneBytes += static_cast<int64_t>(view.fill - seen);
                if (!progress->Step(doneBytes, sizeHint > 0 ? sizeHint : 0)) {
                    status = LoadStatus::Cancelled;
                    break;
                }
            }
            seen = view.fill;
            if (view.final) {
                carry = data + lineStart;
                carryLength = view.fill - lineStart;
                ++index;
                seen = CarryRoom;
            }
        }
        if (status == LoadStatus::Ok) reader.FinishCheck();
        reader.Stop();
        if (reader.Abandoned()) (void)owned.release(); // the stuck thread still uses it
        // The reader still holds the creator reference of the current chunk
        // (released with it): the lines' own references keep what they need.
    }
    if (status != LoadStatus::Ok) {
        // The lines of this load, in one pass from where the gap is.
        target.DisposeFrom(first);
    }
    longestLine = status == LoadStatus::Ok ? longest : 0;
    if (control) control->lineEndKind = sawLf && !sawCr ? 1 : sawCr && !sawLf ? 2 : 0;
    if (control && control->validator) control->validator->Finish();
    return status;
}

int OpenTextFile(const std::string& path, FileStat& st) {
    FileSystem& fs = Files();
    if (!fs.Stat(path, st) || !st.isRegular) return -1;
    int fd = fs.Open(path, OpenRead);
    if (fd < 0) return -1;
    if (!fs.StatOf(fd, st) || !st.isRegular) {
        fs.Close(fd);
        return -1;
    }
    return fd;
}

int ReadLines(const std::string& path, const TextFileOptions& options, HugeStringCollection& target,
              int32_t& longestLine, ReadControl* control) {
    ClearLoadStatus();
    longestLine = 0;
    FileSystem& fs = Files();
    FileStat st;
    int fd = OpenTextFile(path, st);
    if (fd < 0) {
        SetLoadStatus(LoadStatus::FileAccessFailed);
        return -1;
    }
    LoadStatus status =
        TextFileReader::Read(fd, st.size, options.crlfOnly, target, longestLine, control);
    if (status != LoadStatus::Ok) {
        fs.Close(fd);
        SetLoadStatus(status);
        return -1;
    }
    return fd;
}

int64_t FileSizeOf(const std::string& path) {
    ClearLoadStatus();
    FileStat st;
    int fd = OpenTextFile(path, st);
    if (fd >= 0) Files().Close(fd);
    if (fd < 0) {
        SetLoadStatus(LoadStatus::FileAccessFailed);
        return -1;
    }
    return st.size;
}

InsertedFile ReadInsertFile(const std::string& path, const TextFileOptions& options) {
    InsertedFile result;
    int64_t size = FileSizeOf(path);
    if (size < 0) {
        result.status = LoadStatus::FileAccessFailed;
        result.messageId = 52;
        return result;
    }
    if (size == 0) return result;
    int64_t estimate = size / 40 + 50;
    if (estimate > LineStore::MaxLineCount) estimate = LineStore::MaxLineCount;
    const int64_t available = AvailableMemory();
    auto lines = FitsInMemory(size, available)
                     ? MakeCollection<HugeStringCollection>(static_cast<int32_t>(estimate),
                                                            static_cast<int32_t>(estimate / 10))
                     : nullptr;
    if (!lines) {
        SetLoadStatus(LoadStatus::OutOfMemory);
    } else {
        int32_t longest = 0;
        // The lines' index is charged as for a document.
        ReadControl control;
        control.indexBudget = available - size - ReserveBytes;
        int fd = ReadLines(path, options, *lines, longest, &control);
        if (fd >= 0) {
            Files().Close(fd);
            result.lines = std::move(lines);
            return result;
        }
    }
    result.status = CurrentLoadStatus();
    switch (result.status) {
    case LoadStatus::TooManyLines:
    case LoadStatus::OutOfMemory:
        result.messageId = 54;
        break;
    case LoadStatus::NotText:
        result.messageId = 55;
        break;
    default:
        result.messageId = 52;
        break;
    }
    return result;
}

} // namespace tarquel
