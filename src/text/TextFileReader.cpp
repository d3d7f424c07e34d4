#include "text/TextFileReader.h"

#include "fs/FileSystem.h"
#include "text/HugeStringCollection.h"
#include "text/LineItem.h"
#include "text/LineScanner.h"
#include "text/LineStore.h"
#include "text/LoadChunk.h"
#include "text/MemoryReserve.h"

#include <cstring>

namespace tarquel {

namespace {

// Room beyond the expected size, so that the read which sees the end of the
// file usually lands in the same block.
constexpr size_t EndSlack = 4096;
// Bytes read at a time: small enough to be split while still in the cache.
constexpr size_t SliceSize = size_t{256} << 10;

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

} // namespace

LoadStatus TextFileReader::Read(int fd, int64_t sizeHint, bool crlfOnly,
                                HugeStringCollection& target, int32_t& longestLine) {
    FileSystem& fs = Files();
    const int32_t first = target.itemCount();
    LoadChunk* chunk = nullptr;
    int32_t lines = 0;
    int32_t longest = 0;
    HugeCollection::Item batch[BatchSize];
    size_t batched = 0;
    uint32_t batchedStrings = 0; // items in the batch that point into chunk
    // Appends the batch; its lines pass their references to chunk. Runs
    // before lines of another chunk are emitted.
    auto flush = [&]() -> int {
        if (!target.AppendItems(batch, static_cast<int32_t>(batched))) return SplitOutOfMemory;
        chunk->AddRefs(batchedStrings);
        batched = 0;
        batchedStrings = 0;
        return SplitOk;
    };
    // One line that lies in the current chunk; a SplitResult.
    auto emit = [&](const char* start, size_t length) -> int {
        if (lines >= LineStore::MaxLineCount) return SplitTooManyLines;
        HugeCollection::Item item = length ? LineItem::Pack(start, length, true) : nullptr;
        batch[batched++] = item;
        batchedStrings += item != nullptr;
        ++lines;
        if (static_cast<int32_t>(length) > longest) longest = static_cast<int32_t>(length);
        return batched == BatchSize ? flush() : SplitOk;
    };
    const char* carry = nullptr; // the unfinished line of the previous block
    size_t carryLength = 0;
    int64_t readSoFar = 0;
    LoadStatus status = LoadStatus::Ok;
    bool atEnd = false;
    while (!atEnd && status == LoadStatus::Ok) {
        int64_t expected = sizeHint > readSoFar ? sizeHint - readSoFar : 0;
        LoadChunk* next = LoadChunk::Create(carryLength + static_cast<size_t>(expected) + EndSlack);
        if (!next) {
            status = LoadStatus::OutOfMemory;
            break;
        }
        char* data = next->Data();
        const size_t capacity = next->Capacity();
        if (carryLength) std::memcpy(data, carry, carryLength);
        if (chunk) chunk->Release(); // its lines keep it alive
        chunk = next;
        size_t lineStart = 0; // of the unfinished line in this chunk
        size_t fill = carryLength;
        // Read a slice, then split it while it is still in the cache.
        while (fill < capacity && !atEnd) {
            size_t want = capacity - fill < SliceSize ? capacity - fill : SliceSize;
            int64_t got = fs.Read(fd, data + fill, want);
            if (got < 0) {
                status = LoadStatus::FileAccessFailed;
                break;
            }
            atEnd = got == 0;
            fill += static_cast<size_t>(got);
            readSoFar += got;
            size_t remainder = 0;
            int split = ScanLines(data + lineStart, fill - lineStart, crlfOnly, atEnd,
                                  LineStore::MaxLineLength, remainder, emit);
            if (split == SplitOk) {
                lineStart += remainder;
                if (atEnd) split = emit(data + lineStart, fill - lineStart);
            }
            if (int flushed = flush(); split == SplitOk) split = flushed;
            if (split != SplitOk) {
                status = StatusOf(split);
                break;
            }
        }
        carry = data + lineStart;
        carryLength = fill - lineStart;
    }
    if (status != LoadStatus::Ok) {
        // Dispose from the end, where the gap is: no item moves.
        while (target.itemCount() > first) target.DisposeAt(target.itemCount() - 1);
    }
    if (chunk) chunk->Release();
    longestLine = status == LoadStatus::Ok ? longest : 0;
    return status;
}

int ReadLines(const std::string& path, bool /*useShareMode*/, HugeStringCollection& target,
              int32_t& longestLine) {
    ClearLoadStatus();
    longestLine = 0;
    FileSystem& fs = Files();
    int fd = fs.Open(path, OpenRead);
    if (fd < 0) {
        SetLoadStatus(LoadStatus::FileAccessFailed);
        return -1;
    }
    FileStat st;
    int64_t hint = fs.StatOf(fd, st) ? st.size : -1;
    LoadStatus status = TextFileReader::Read(fd, hint, TextOptions().crlfOnly, target, longestLine);
    if (status != LoadStatus::Ok) {
        fs.Close(fd);
        SetLoadStatus(status);
        return -1;
    }
    return fd;
}

int64_t FileSizeOf(const std::string& path) {
    ClearLoadStatus();
    FileSystem& fs = Files();
    FileStat st;
    int fd = fs.Open(path, OpenRead);
    bool sized = fd >= 0 && fs.StatOf(fd, st) && st.isRegular;
    if (fd >= 0) fs.Close(fd);
    if (!sized) {
        SetLoadStatus(LoadStatus::FileAccessFailed);
        return -1;
    }
    return st.size;
}

InsertedFile ReadInsertFile(const std::string& path) {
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
    auto lines = FitsInMemory(size)
                     ? MakeCollection<HugeStringCollection>(static_cast<int32_t>(estimate),
                                                            static_cast<int32_t>(estimate / 10))
                     : nullptr;
    if (!lines) {
        SetLoadStatus(LoadStatus::OutOfMemory);
    } else {
        int32_t longest = 0;
        int fd = ReadLines(path, false, *lines, longest);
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
