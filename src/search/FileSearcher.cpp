#include "search/FileSearcher.h"

#include "fs/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <new>

namespace tarquel {
namespace {

// The widest expression hit that is sure to be found whole across a border.
constexpr size_t MaxExpressionOverlap = 64 * 1024;

} // namespace

FileSearcher::FileSearcher(const std::string& path, std::string_view text, int64_t limit,
                           bool matchCase, bool backwards, bool oem, bool wholeWords, bool regex,
                           size_t size)
    : BufferSearcher(text, matchCase, backwards, oem, wholeWords, regex), fileName(path),
      endOffset(limit) {
    // Room for the context bytes and for more than one pattern per chunk.
    chunkSize = std::max(size, 2 * pattern.size() + 4);
    // At most a quarter: backwards each chunk moves on by the chunk less twice the overlap.
    overlap = std::max(pattern.size(), std::min(chunkSize / 4, MaxExpressionOverlap));
    if (status != SearcherReady) return;
    int fd = Files().Open(fileName, OpenRead | OpenNonBlocking);
    if (fd < 0) {
        status = SearcherFileNotOpened;
        return;
    }
    FileStat st;
    bool measured = Files().StatOf(fd, st);
    Files().Close(fd);
    if (!measured) {
        status = SearcherFileNotOpened;
        return;
    }
    fileSize = st.size;
    try {
        chunk.resize(chunkSize);
    } catch (const std::bad_alloc&) {
        status = SearcherNoMemory;
        return;
    }
    position = startBound = backwards ? fileSize : 0;
}

bool FileSearcher::InsideLimit(int64_t offset) const {
    if (endOffset < 0) return true;
    return backwards ? offset >= endOffset : offset < endOffset;
}

bool FileSearcher::IsWholeWord(size_t at) const {
    if (!wholeWords) return true;
    // The chunk holds a byte of context on either side of its window, so
    // only the file's own ends have no neighbour.
    auto word = [&](size_t i) { return IsWordChar(static_cast<unsigned char>(chunk[i]), oem); };
    size_t end = at + pattern.size();
    return (at == 0 || !word(at - 1)) && (end >= bytesRead || !word(end));
}

bool FileSearcher::LoadChunk(int fd, int64_t base, size_t count) {
    chunkBase = -1;
    tableFor = false;
    size_t done = 0;
    while (done < count) {
        int64_t got = Files().ReadAt(fd, chunk.data() + done, count - done,
                                     base + static_cast<int64_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    chunkBase = base;
    bytesRead = done;
    return true;
}

int64_t FileSearcher::FindNextInFile(int64_t start, int64_t& hitLength) {
    hitLength = 0;
    if (status != SearcherReady) return -1;
    if (start >= 0) position = startBound = std::min(start, fileSize);
    int fd = Files().Open(fileName, OpenRead | OpenNonBlocking);
    if (fd < 0) return -1;
    int64_t hit = -1;
    if (regex)
        hit = backwards ? BackwardExpression(fd, hitLength) : ForwardExpression(fd, hitLength);
    else
        hit = backwards ? BackwardPlain(fd, hitLength) : ForwardPlain(fd, hitLength);
    Files().Close(fd);
    return hit;
}

int64_t FileSearcher::ForwardPlain(int fd, int64_t& hitLength) {
    auto p = static_cast<int64_t>(pattern.size());
    while (true) {
        if (position + p > fileSize || !InsideLimit(position)) return -1;
        // One byte before the window tells whether a hit starts a word.
        int64_t base = std::max<int64_t>(0, position - 1);
        bool loaded = chunkBase >= 0 && chunkBase <= base &&
                      position + p <= chunkBase + static_cast<int64_t>(bytesRead);
        if (loaded) {
            base = chunkBase;
        } else {
            auto count =
                static_cast<size_t>(std::min(static_cast<int64_t>(chunkSize), fileSize - base));
            if (!LoadChunk(fd, base, count)) return -1;
        }
        int64_t chunkEnd = base + static_cast<int64_t>(bytesRead);
        // A chunk that reaches the file's end has no byte after it; a full
        // one keeps its last byte as context for the next.
        bool last = chunkEnd >= fileSize || bytesRead < chunkSize;
        size_t from = static_cast<size_t>(position - base);
        size_t to = last ? bytesRead : bytesRead - 1;
        size_t h = ByteScan::npos;
        while (from < to && (h = scan.Forward(chunk.data(), from, to)) != ByteScan::npos &&
               !IsWholeWord(h)) {
            // A refused hit is passed over whole, as in a buffer, also when
            // the next hit lies in the next chunk.
            from = h + pattern.size();
            position = base + static_cast<int64_t>(from);
            h = ByteScan::npos;
        }
        if (h != ByteScan::npos) {
            int64_t at = base + static_cast<int64_t>(h);
            if (!InsideLimit(at)) return -1;
            position = at + p;
            matchStart = static_cast<int64_t>(h) + 1;
            matchEnd = static_cast<int64_t>(h) + p;
            hitLength = p;
            return at;
        }
        if (last) {
            position = chunkEnd;
            return -1;
        }
        // The next chunk starts where a hit could still begin (overlap P-1).
        position = std::max(position, base + static_cast<int64_t>(to) - p + 1);
        chunkBase = -1;
    }
}

int64_t FileSearcher::BackwardPlain(int fd, int64_t& hitLength) {
    auto p = static_cast<int64_t>(pattern.size());
    while (true) {
        if (position < p || (endOffset >= 0 && position - 1 < endOffset)) return -1;
        // One byte after the window tells whether a hit ends a word.
        int64_t end = std::min(fileSize, position + 1);
        int64_t base = std::max<int64_t>(0, end - static_cast<int64_t>(chunkSize));
        bool loaded = chunkBase >= 0 && chunkBase + static_cast<int64_t>(bytesRead) >= end &&
                      position - chunkBase >= (chunkBase > 0 ? 1 : 0) + p;
        if (loaded) {
            base = chunkBase;
        } else {
            if (!LoadChunk(fd, base, static_cast<size_t>(end - base))) return -1;
            if (base + static_cast<int64_t>(bytesRead) < position) return -1; // the file shrank
        }
        size_t from = base > 0 ? 1 : 0;
        size_t to = static_cast<size_t>(position - base);
        size_t h = ByteScan::npos;
        while (from < to && (h = scan.Backward(chunk.data(), from, to)) != ByteScan::npos &&
               !IsWholeWord(h)) {
            to = h;
            position = base + static_cast<int64_t>(h);
            h = ByteScan::npos;
        }
        if (h != ByteScan::npos) {
            int64_t first = base + static_cast<int64_t>(h);
            int64_t lastByte = first + p - 1;
            if (!InsideLimit(lastByte)) return -1;
            position = first;
            matchStart = static_cast<int64_t>(h) + 1;
            matchEnd = static_cast<int64_t>(h) + p;
            hitLength = p;
            return lastByte;
        }
        if (base == 0) {
            position = 0;
            return -1;
        }
        // Hits that end in the window but start before it (overlap P-1).
        // A fresh chunk ends lower; a short window left in a reused one does
        // not, and the fresh chunk read next moves on.
        int64_t next = base + static_cast<int64_t>(from) + p - 1;
        position = std::min(position, next);
        chunkBase = -1;
    }
}

int64_t FileSearcher::ForwardExpression(int fd, int64_t& hitLength) {
    while (true) {
        if (position >= fileSize || !InsideLimit(position)) return -1;
        int64_t base = position;
        bool loaded = tableFor && chunkBase >= 0 && chunkBase <= position &&
                      position < chunkBase + static_cast<int64_t>(bytesRead);
        if (loaded) {
            base = chunkBase;
        } else {
            auto count =
                static_cast<size_t>(std::min(static_cast<int64_t>(chunkSize), fileSize - base));
            if (!LoadChunk(fd, base, count)) return -1;
            RunExpression(chunk.data(), bytesRead);
            if (lastRun != RegexRunStatus::Ok) return -1;
            tableFor = true;
        }
        int64_t chunkEnd = base + static_cast<int64_t>(bytesRead);
        bool full = chunkEnd < fileSize && bytesRead == chunkSize;
        expressionPosition = position - base;
        if (NextTableHit(bytesRead)) {
            int64_t first = matchStart - 1;
            int64_t endExclusive = matchEnd;
            if (full && endExclusive >= static_cast<int64_t>(bytesRead) && first > 0) {
                // Cut by the border: search again from its start.
                position = base + first;
                tableFor = false;
                continue;
            }
            int64_t at = base + first;
            if (!InsideLimit(at)) return -1;
            position = base + std::max(endExclusive, first + 1);
            hitLength = endExclusive - first;
            return at;
        }
        if (!full) {
            position = chunkEnd;
            return -1;
        }
        // A hit may begin in the last bytes and have been cut: they come again.
        position = std::max(position + 1, chunkEnd - static_cast<int64_t>(overlap));
        tableFor = false;
    }
}

int64_t FileSearcher::BackwardExpression(int fd, int64_t& hitLength) {
    while (true) {
        if (startBound <= 0 || position <= 0) return -1;
        int64_t base = std::max<int64_t>(0, startBound - static_cast<int64_t>(chunkSize - overlap));
        int64_t end = std::min(position, base + static_cast<int64_t>(chunkSize));
        if (end <= base) return -1;
        bool loaded =
            tableFor && chunkBase == base && chunkBase + static_cast<int64_t>(bytesRead) == end;
        if (!loaded) {
            if (!LoadChunk(fd, base, static_cast<size_t>(end - base))) return -1;
            if (base + static_cast<int64_t>(bytesRead) < end) return -1; // the file shrank
            RunExpression(chunk.data(), bytesRead);
            if (lastRun != RegexRunStatus::Ok) return -1;
            tableFor = true;
        }
        // A hit that starts in the first bytes of a chunk may begin earlier.
        int64_t minStart = base > 0 ? static_cast<int64_t>(overlap) : 0;
        const RegexHit* found = nullptr;
        for (const RegexHit& h : matchTable) {
            int64_t s = h.start - 1;
            if (h.start < 1 || h.end < h.start) continue;
            if (s >= minStart && base + s < startBound && base + h.end <= position) found = &h;
        }
        if (found) {
            int64_t first = base + found->start - 1;
            int64_t lastByte = base + found->end - 1;
            if (!InsideLimit(lastByte)) return -1;
            matchStart = found->start;
            matchEnd = found->end;
            position = startBound = first;
            hitLength = lastByte - first + 1;
            return lastByte;
        }
        if (base == 0) {
            startBound = 0;
            return -1;
        }
        startBound = base + static_cast<int64_t>(overlap);
        tableFor = false;
    }
}

} // namespace tarquel
