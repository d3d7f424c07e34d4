// Counting the lines of a chunk without looking at each one: the same
// line ends, zero-byte and line-length rules as ScanLines (text/LineScanner.h),
// the same result and remainder, but the work is per 64-byte block rather
// than per line. The global search counts the lines of the chunks in which
// its text does not occur at all, which is almost all of them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tarquel {

// As ScanLines(data, size, crlfOnly, atEnd, maxLength, remainder, emit),
// with count raised by the number of lines emit would have been given.
// maxLength must be at least 64.
int CountLines(const char* data, size_t size, bool crlfOnly, bool atEnd, size_t maxLength,
               size_t& remainder, size_t& count);

} // namespace tarquel
