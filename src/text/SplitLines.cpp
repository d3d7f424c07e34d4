/*
 * Cuts a piece of text at its first zero byte, lets ScanLines find the line ends and stores a copy
 * of each complete line through AppendCopy, whose result code goes back to the scan. For a last
 * piece the remainder is appended after a scan without errors, by the same AppendCopy, so line
 * limit, count and longest line hold for it too.
 */
#include "text/SplitLines.h"

#include "text/HugeStringCollection.h"
#include "text/LineStore.h"

#include <cstring>

namespace tarquel {

namespace {

int AppendCopy(HugeStringCollection& target, const char* start, size_t length, int32_t& lineCount,
               int32_t& longestLine) {
    if (lineCount >= LineStore::MaxLineCount) return SplitTooManyLines;
    HugeCollection::Item item;
    if (!HugeStringCollection::MakeString(std::string_view(start, length), item))
        return SplitOutOfMemory;
    if (!target.Append(item)) {
        // Append did not take the string, so it still belongs to this function and has to be freed
        // here.
        HugeStringCollection::FreeString(item);
        return SplitOutOfMemory;
    }
    ++lineCount;
    if (static_cast<int32_t>(length) > longestLine) longestLine = static_cast<int32_t>(length);
    return SplitOk;
}

} // namespace

int SplitLines(std::string_view piece, bool crlfOnly, bool lastPiece, HugeStringCollection& target,
               int32_t& lineCount, int32_t& longestLine, size_t& remainderStart) {
    if (const void* zero = std::memchr(piece.data(), 0, piece.size())) {
        piece = piece.substr(0, static_cast<size_t>(static_cast<const char*>(zero) - piece.data()));
    }
    size_t remainder = 0;
    int result = ScanLines(piece.data(), piece.size(), crlfOnly, lastPiece,
                           static_cast<size_t>(LineStore::MaxLineLength), remainder,
                           [&](const char* start, size_t length) {
                               return AppendCopy(target, start, length, lineCount, longestLine);
                           });
    remainderStart = remainder;
    if (result != SplitOk || !lastPiece) return result;
    result = AppendCopy(target, piece.data() + remainder, piece.size() - remainder, lineCount,
                        longestLine);
    remainderStart = piece.size();
    return result;
}

} // namespace tarquel
