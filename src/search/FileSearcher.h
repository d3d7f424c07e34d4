// Finds a pattern in a file on disk without loading the file: it reads the
// file in chunks into one buffer and searches each chunk with the buffer
// search, the chunks overlapping so that no hit is lost at a border. Hits
// are 64-bit file offsets; every hit is reported exactly once, in order, and
// plain hits never overlap (after a hit the search goes on behind it, or
// before it backwards). The file is opened for each call and closed before
// the call returns; the last chunk stays in memory, so continuing within it
// reads nothing.
//
// Whole words: a chunk keeps one byte of context on either side, so a hit at
// a chunk border sees its neighbours. Expressions: a hit that touches the
// end of a full chunk is searched again from its start in the next chunk,
// and the chunks overlap by a margin so that a hit cut by the border is
// found whole; a single hit longer than that margin may be cut.
#pragma once

#include "search/BufferSearcher.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarquel {

class FileSearcher : public BufferSearcher {
public:
    // Large enough that reading costs little more than the page cache's copy.
    static constexpr size_t DefaultChunkSize = 256 * 1024;

    // endOffset: the limit, -1 for none (forwards a hit's first byte must lie
    // before it, backwards a hit's last byte at or after it). Status 10 when
    // the file cannot be opened, 20 without memory for the chunk.
    FileSearcher(const std::string& path, std::string_view pattern, int64_t endOffset,
                 bool matchCase, bool backwards, bool oem, bool wholeWords, bool regex,
                 size_t chunkSize = DefaultChunkSize);

    // The next hit: forwards the offset of its first byte (a start of 0 or
    // more restarts there: a hit may begin at start), backwards the offset of
    // its last byte (a hit must end before start). A start of -1 continues
    // behind (before) the previous hit. -1 when there is no further hit or
    // the file cannot be read. hitLength is the hit's length.
    int64_t FindNextInFile(int64_t start, int64_t& hitLength);

    int64_t FileSize() const { return fileSize; }
    const std::string& FileName() const { return fileName; }

private:
    bool InsideLimit(int64_t offset) const;
    // Whether the hit at this offset of the chunk passes the whole-word rule.
    bool IsWholeWord(size_t at) const;
    // Reads [base, base + count) into the chunk; false on an error.
    bool LoadChunk(int fd, int64_t base, size_t count);
    int64_t ForwardPlain(int fd, int64_t& hitLength);
    int64_t BackwardPlain(int fd, int64_t& hitLength);
    int64_t ForwardExpression(int fd, int64_t& hitLength);
    int64_t BackwardExpression(int fd, int64_t& hitLength);

    std::string fileName;
    std::vector<char> chunk;
    size_t chunkSize;
    size_t overlap; // bytes an expression chunk shares with the next
    size_t bytesRead = 0;
    int64_t chunkBase = -1; // file offset of the chunk's first byte, -1 = none
    int64_t fileSize = 0;
    int64_t endOffset = -1;
    // Forwards: the next hit starts at or after position. Backwards: it ends
    // at or before position (exclusive end); expressions backwards also start
    // before startBound.
    int64_t position = 0;
    int64_t startBound = 0;
    bool tableFor = false; // the match table belongs to the loaded chunk
};

} // namespace tarquel
