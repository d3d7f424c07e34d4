// The chunked file search must find exactly the hits of a plain search over
// the whole file, in order, each once, whatever the chunk size: forwards and
// backwards, with and without case folding and the whole-word rule.
//
// Input: byte 0 = flags (bit 0 backwards, bit 1 ignore case, bit 2 whole
// words, bit 3 DOS character set), byte 1 = pattern length - 1 (mod 8),
// byte 2 = chunk size seed, then the pattern, then the file's bytes.
#include "search/FileSearcher.h"
#include "base/CaseFolding.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

using namespace tarquel;

namespace {

struct Rules {
    const unsigned char* fold = nullptr;
    bool words = false;
    bool oem = false;
};

bool MatchesAt(const std::string& data, size_t at, const std::string& pattern, const Rules& r) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        auto a = static_cast<unsigned char>(data[at + i]);
        auto b = static_cast<unsigned char>(pattern[i]);
        if (r.fold ? r.fold[a] != r.fold[b] : a != b) return false;
    }
    return true;
}

bool WholeWord(const std::string& data, size_t at, size_t p, const Rules& r) {
    if (!r.words) return true;
    auto word = [&](size_t i) {
        return BufferSearcher::IsWordChar(static_cast<unsigned char>(data[i]), r.oem);
    };
    return (at == 0 || !word(at - 1)) && (at + p >= data.size() || !word(at + p));
}

// First bytes of the hits, in the order the search reports them. A hit that
// the word rule refuses is skipped like an accepted one (hits never overlap).
std::vector<int64_t> Reference(const std::string& data, const std::string& pattern, bool backwards,
                               const Rules& r) {
    std::vector<int64_t> hits;
    size_t p = pattern.size();
    if (p > data.size()) return hits;
    if (!backwards) {
        for (size_t at = 0; at + p <= data.size();) {
            if (!MatchesAt(data, at, pattern, r)) {
                ++at;
                continue;
            }
            if (WholeWord(data, at, p, r)) hits.push_back(static_cast<int64_t>(at));
            at += p;
        }
        return hits;
    }
    for (size_t end = data.size(); end >= p;) {
        size_t at = end - p;
        if (!MatchesAt(data, at, pattern, r)) {
            --end;
            continue;
        }
        if (WholeWord(data, at, p, r)) hits.push_back(static_cast<int64_t>(at));
        end = at;
    }
    return hits;
}

const std::string& TempPath() {
    static const std::string path = "/tmp/tq-fuzz-filesearch-" + std::to_string(::getpid());
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    uint8_t flags = data[0];
    size_t p = 1 + data[1] % 8;
    size_t chunk = 2 * p + 4 + data[2] % 61;
    if (size < 3 + p) return 0;
    std::string pattern(reinterpret_cast<const char*>(data + 3), p);
    std::string text(reinterpret_cast<const char*>(data + 3 + p), size - 3 - p);
    bool backwards = flags & 1;
    Rules rules;
    rules.oem = (flags & 8) != 0;
    rules.fold = (flags & 2) ? FoldTable(rules.oem) : nullptr;
    rules.words = (flags & 4) != 0;

    FILE* out = std::fopen(TempPath().c_str(), "wb");
    if (!out) return 0;
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);

    FileSearcher searcher(TempPath(), pattern, -1, rules.fold == nullptr, backwards, rules.oem,
                          rules.words, false, chunk);
    if (searcher.Status() != SearcherReady) std::abort();
    std::vector<int64_t> found;
    int64_t length = 0;
    for (int64_t hit = searcher.FindNextInFile(backwards ? searcher.FileSize() : 0, length);
         hit >= 0; hit = searcher.FindNextInFile(-1, length)) {
        if (length != static_cast<int64_t>(p)) std::abort();
        found.push_back(backwards ? hit - length + 1 : hit);
        if (found.size() > text.size() + 1) std::abort(); // a hit reported twice
    }
    std::remove(TempPath().c_str());
    if (found != Reference(text, pattern, backwards, rules)) std::abort();
    return 0;
}
