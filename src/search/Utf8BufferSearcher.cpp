/*
 * Hands out the hits of one buffer one after another, with Utf8Matcher doing the comparing.
 * SetText stores the buffer and returns the first hit, and FindNextInBuffer continues from the
 * offset the previous hit left: next when going forwards, limit when going backwards. Only the
 * pointer is kept, so the buffer must outlive the stepping.
 */
#include "search/Utf8BufferSearcher.h"

namespace tarquel {

Utf8BufferSearcher::Utf8BufferSearcher(std::string_view text, bool matchCase, bool backwards,
                                       bool wholeWords)
    : BufferSearcher(text, matchCase, backwards, false, wholeWords, false),
      matcher(text, matchCase, wholeWords) {}

const char* Utf8BufferSearcher::SetText(const char* buffer, size_t size) {
    if (status != SearcherReady || !buffer || pattern.empty()) return nullptr;
    textStart = buffer;
    length = size;
    next = 0;
    limit = size;
    return FindNextInBuffer();
}

const char* Utf8BufferSearcher::FindNextInBuffer() {
    if (status != SearcherReady || !textStart) return nullptr;
    std::string_view text(textStart, length);
    Utf8Matcher::Hit hit;
    if (!backwards) {
        if (!matcher.Forward(text, next, length, hit)) {
            next = length;
            return nullptr;
        }
        // The search resumes behind the hit, so hits do not overlap; backwards, limit at the hit's
        // start does the same.
        next = hit.start + hit.length;
    } else {
        if (!matcher.Backward(text, 0, limit, hit)) {
            limit = 0;
            return nullptr;
        }
        limit = hit.start;
    }
    // Positions count from one, with matchEnd on the last byte: offset 4 with length 3 gives 5 and
    // 7.
    matchStart = static_cast<int64_t>(hit.start) + 1;
    matchEnd = static_cast<int64_t>(hit.start + hit.length);
    return textStart + (backwards ? hit.start + hit.length - 1 : hit.start);
}

std::unique_ptr<BufferSearcher> MakeUtf8Searcher(std::string_view pattern, bool matchCase,
                                                 bool backwards, bool wholeWords, bool regex) {
    if (regex)
        return std::make_unique<BufferSearcher>(pattern, matchCase, backwards, false, wholeWords,
                                                true, true);
    return std::make_unique<Utf8BufferSearcher>(pattern, matchCase, backwards, wholeWords);
}

} // namespace tarquel
