// The plain searcher against a plain comparison: the first byte of the
// input chooses the options, the next up to eight bytes (up to a zero byte)
// are the search text after caret notation, the rest is the buffer. Every
// hit reported forwards and backwards must be the one a byte-by-byte
// comparison finds, in order, without overlaps.
#include "search/SearchOptions.h"
#include "base/CaseFolding.h"
#include "search/BufferSearcher.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace tarquel;

namespace {

struct Options {
    bool matchCase, backwards, oem, wholeWords;
};

bool Matches(const std::string& text, size_t at, const std::string& pattern, const Options& o) {
    const unsigned char* fold = FoldTable(o.oem);
    for (size_t i = 0; i < pattern.size(); ++i) {
        auto a = static_cast<unsigned char>(text[at + i]);
        auto b = static_cast<unsigned char>(pattern[i]);
        if (o.matchCase ? a != b : fold[a] != fold[b]) return false;
    }
    if (!o.wholeWords) return true;
    size_t end = at + pattern.size();
    auto word = [&](size_t i) {
        return BufferSearcher::IsWordChar(static_cast<unsigned char>(text[i]), o.oem);
    };
    return (at == 0 || !word(at - 1)) && (end >= text.size() || !word(end));
}

// The hits as the searcher defines them: forwards the first acceptable
// candidate, then on behind the candidate (also a refused one); backwards
// the same from the end.
std::vector<size_t> Expected(const std::string& text, const std::string& pattern,
                             const Options& o) {
    std::vector<size_t> hits;
    size_t p = pattern.size();
    if (p == 0 || p > text.size()) return hits;
    auto plain = o;
    plain.wholeWords = false;
    if (!o.backwards) {
        for (size_t at = 0; at + p <= text.size();) {
            if (!Matches(text, at, pattern, plain)) {
                ++at;
                continue;
            }
            if (Matches(text, at, pattern, o)) hits.push_back(at);
            at += p;
        }
    } else {
        for (size_t end = text.size(); end >= p;) {
            size_t at = end - p;
            if (!Matches(text, at, pattern, plain)) {
                --end;
                continue;
            }
            if (Matches(text, at, pattern, o)) hits.push_back(at);
            end = at;
        }
    }
    return hits;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Options o{(data[0] & 1) != 0, (data[0] & 2) != 0, (data[0] & 4) != 0, (data[0] & 8) != 0};
    size_t i = 1;
    std::string pattern;
    while (i < size && data[i] != 0 && pattern.size() < 8)
        pattern.push_back(static_cast<char>(data[i++]));
    if (i < size && data[i] == 0) ++i;
    std::string text(reinterpret_cast<const char*>(data) + i, size - i);

    std::string expanded = pattern;
    ExpandCaretNotation(expanded);
    if (expanded.size() > pattern.size()) std::abort();

    BufferSearcher searcher(expanded, o.matchCase, o.backwards, o.oem, o.wholeWords, false);
    std::vector<size_t> found;
    for (const char* hit = searcher.SetText(text.data(), text.size()); hit;
         hit = searcher.FindNextInBuffer()) {
        found.push_back(static_cast<size_t>(searcher.MatchStart() - 1));
        if (found.size() > text.size() + 1) std::abort(); // no endless stepping
    }
    if (found != Expected(text, expanded, o)) std::abort();
    return 0;
}
