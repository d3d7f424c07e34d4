/*
 * Carries text between the store and the clipboard. Outward, CopiedBlock trims the block and
 * BlockLines delivers its lines, which are joined with CR LF and get no line end after the last.
 * BlockToClipboardText keeps the bytes as they are; BlockClipboardSource gives UTF-8, first
 * reporting the size and then writing into the caller's memory. Inward, ClipboardTextToLines
 * splits clipboard bytes into a new collection.
 */
#include "text/ClipboardText.h"

#include "base/CodePage.h"
#include "text/BlockLines.h"
#include "text/LineStore.h"
#include "text/MemoryReserve.h"
#include "text/SplitLines.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace tarquel {

namespace {

// Free memory the program keeps beyond the clipboard text while reading it.
constexpr int64_t ReadReserve = 200000;

// The block as it is copied: within the document, a stream block's columns
// within their lines. False when there is nothing to copy.
bool CopiedBlock(const LineStore& lines, const Block& given, bool column, Block& block) {
    if (given.IsEmpty() || lines.LineCount() == 0) return false;
    block = given;
    block.lastLine = std::min(block.lastLine, lines.LineCount() - 1);
    if (block.firstLine < 0 || block.firstLine > block.lastLine) return false;
    if (!column) {
        int firstLength = lines.LineLength(block.firstLine);
        // A one-line block wholly beyond the text copies nothing, such as columns 8 to 12 on a
        // line of 5 bytes. Column blocks skip this test, as BlockLines pads them with blanks.
        if (block.firstLine == block.lastLine && firstLength < block.firstColumn &&
            firstLength < block.lastColumn)
            return false;
        block.firstColumn = std::min(block.firstColumn, firstLength);
        block.lastColumn = std::min(block.lastColumn, lines.LineLength(block.lastLine));
    }
    return true;
}

} // namespace

bool BlockToClipboardText(const LineStore& lines, const Block& given, bool column,
                          bool resultWindow, std::string& out, int utf8TabWidth) {
    out.clear();
    Block block;
    if (!CopiedBlock(lines, given, column, block)) return false;
    BlockLines source(lines, &block, resultWindow, column, utf8TabWidth);
    // First pass: the size, so that the text is built in one allocation.
    size_t size = 0;
    std::string_view line;
    // Two bytes per line for CR LF are one pair more than gets written: lines of 3 and 4 bytes
    // reserve 11 and fill 9.
    for (bool more = source.First(line); more; more = source.Next(line)) size += line.size() + 2;
    try {
        out.reserve(size);
    } catch (const std::bad_alloc&) {
        return false;
    }
    bool first = true;
    for (bool more = source.First(line); more; more = source.Next(line)) {
        if (!first) out.append("\r\n");
        out.append(line);
        first = false;
    }
    return true;
}

BlockClipboardSource::BlockClipboardSource(const LineStore& store, const Block& given,
                                           bool columnBlock, bool result, bool oemSet)
    : lines(store), column(columnBlock), resultWindow(result), oem(oemSet) {
    valid = CopiedBlock(lines, given, column, block);
}

BlockClipboardSource::BlockClipboardSource(const LineStore& store, const Block& given,
                                           bool columnBlock, bool result, Charset set, int tabWidth)
    : BlockClipboardSource(store, given, columnBlock, result, set == Charset::Oem) {
    utf8 = set == Charset::Utf8;
    // A width of 0 would make BlockLines fall back to byte columns, so at least 1 is passed.
    if (utf8 && column) utf8TabWidth = std::max(1, tabWidth);
}

// Walks the same lines as WriteUtf8 and must count exactly what that writes; a change to one needs
// the same change in the other.
size_t BlockClipboardSource::Utf8Size() {
    if (!valid) return 0;
    BlockLines source(lines, &block, resultWindow, column, utf8TabWidth);
    size_t size = 0;
    std::string_view line;
    for (bool more = source.First(line); more; more = source.Next(line))
        size += (utf8 ? line.size() : Utf8SizeOf(line, oem)) + 2;
    return size >= 2 ? size - 2 : 0; // no line end after the last line
}

// The buffer needs room for Utf8Size() bytes, and the lines must not change between the two calls.
// No terminating zero is written.
void BlockClipboardSource::WriteUtf8(char* out) {
    if (!valid) return;
    BlockLines source(lines, &block, resultWindow, column, utf8TabWidth);
    std::string_view line;
    bool first = true;
    for (bool more = source.First(line); more; more = source.Next(line)) {
        if (!first) {
            *out++ = '\r';
            *out++ = '\n';
        }
        if (utf8) {
            // An empty line may come as a null view, and memcpy must not be given a null pointer
            // even for zero bytes.
            if (!line.empty()) std::memcpy(out, line.data(), line.size());
            out += line.size();
        } else {
            out = DecodeToUtf8(line, oem, out);
        }
        first = false;
    }
}

std::unique_ptr<HugeStringCollection> ClipboardTextToLines(std::string_view bytes, bool crlfOnly) {
    size_t zero = bytes.find('\0');
    // Text counts up to the first zero byte; a zero at the very start leaves nothing and gives
    // null.
    if (zero != std::string_view::npos) bytes = bytes.substr(0, zero);
    if (bytes.empty()) return nullptr;
    // With the reserve, 1,000,000 bytes are read only while more than 1,200,000 are available.
    if (static_cast<int64_t>(bytes.size()) + ReadReserve >= AvailableMemory()) return nullptr;
    // Guesses 20 bytes per line: 100,000 bytes give 5020 slots. The cap of 1 << 24 below also
    // keeps the value within int32_t.
    int64_t estimate = static_cast<int64_t>(bytes.size()) / 20 + 20;
    auto lines = MakeCollection<HugeStringCollection>(
        static_cast<int32_t>(std::min<int64_t>(estimate, 1 << 24)), 20);
    if (!lines) return nullptr;
    // Grow in proportion, not by 20 slots at a time, for large texts.
    lines->SetGrowBy(std::max<int32_t>(20, lines->capacity() / 2));
    int32_t lineCount = 0;
    int32_t longest = 0;
    size_t remainder = 0;
    if (SplitLines(bytes, crlfOnly, true, *lines, lineCount, longest, remainder) != SplitOk)
        return nullptr;
    return lines;
}

} // namespace tarquel
