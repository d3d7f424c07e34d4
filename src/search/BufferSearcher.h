// Finds a search text in one buffer of bytes: exactly or without regard to
// case (by the case tables of the document's character set), forwards or
// backwards, optionally as a whole word, or, with regular expressions, by
// stepping through the hits that the expression engine reports for the
// buffer. The line searcher (a document's lines) and the file searcher (a
// file read in chunks) derive from it.
//
// Plain hits never overlap: after a hit, forwards the search goes on behind
// it, backwards before it, also when a whole-word test refused it.
#pragma once

#include "base/RegexEngine.h"
#include "search/ByteScan.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarquel {

// Status codes of the searchers.
enum SearcherStatus : int {
    SearcherReady = 0,
    SearcherNoPattern = 1,
    SearcherFileNotOpened = 10, // file searcher
    SearcherNoMemory = 20,      // file searcher
    SearcherNoEngine = 30,      // regular expressions asked for, no engine installed
    // Any other value: the engine's error code for the expression.
};

// The engine's code for the expression of the last searcher built with
// regular expressions that refused it; 0 after a searcher that compiled (or
// used no expression). The commands tell an incorrect expression from "not
// found" by it. Both are kept per thread.
int LastExpressionError();
// Whether a run of the engine since the last searcher was built stopped at
// its match, depth or heap limit (the expression is too costly for the text).
bool LastExpressionTooComplex();

class BufferSearcher {
public:
    // An empty pattern gives status 1; regex without an installed engine 30.
    // utf8: an expression runs in UTF mode (pattern and text are UTF-8).
    BufferSearcher(std::string_view pattern, bool matchCase, bool backwards, bool oem,
                   bool wholeWords, bool regex, bool utf8 = false);
    virtual ~BufferSearcher();
    BufferSearcher(const BufferSearcher&) = delete;
    BufferSearcher& operator=(const BufferSearcher&) = delete;

    virtual int Status() const { return status; }
    // Starts on a new buffer (which must stay valid while it is searched):
    // forwards from its first byte, backwards from its last (expression
    // stepping too: the expression position is reset). The first hit,
    // or null; null at once when the status is not 0 or buffer is null.
    virtual const char* SetText(const char* buffer, size_t length);
    // The next hit in the buffer, or null. Plain hits: forwards the hit's
    // first byte, backwards its last byte. Expression hits: always the first.
    virtual const char* FindNextInBuffer();

    // The last hit: 1-based positions of its first and of its last byte in
    // the buffer (matchEnd = matchStart - 1 never happens: empty expression
    // hits are skipped).
    int64_t MatchStart() const { return matchStart; }
    int64_t MatchEnd() const { return matchEnd; }
    int64_t HitLength() const { return matchEnd - matchStart + 1; }
    // How the last run of the engine ended.
    RegexRunStatus LastRun() const { return lastRun; }

    // The scan that finds in any text every place that can hold a hit: the
    // plain pattern, or the literal every hit of the expression holds; null
    // for an expression without one, for searchers whose hits follow other
    // rules than the bytes (and before the searcher is ready).
    virtual const ByteScan* Prefilter() const {
        if (status != SearcherReady) return nullptr;
        if (!regex) return &scan;
        return requiredLiteral.empty() ? nullptr : &literalScan;
    }

    size_t PatternLength() const { return pattern.size(); }
    const std::string& Pattern() const { return pattern; }
    bool Backwards() const { return backwards; }
    bool WholeWords() const { return wholeWords; }
    bool Oem() const { return oem; }
    bool Regex() const { return regex; }

    // The character rules of the plain search.
    static bool IsWordChar(unsigned char c, bool oem);
    static unsigned char FoldAnsi(unsigned char c);
    static unsigned char FoldOem(unsigned char c);

protected:
    // Plain search of data[from, to) as one window of a buffer of size
    // bytes (the bytes outside the window still count for the whole-word
    // test). Forwards the first acceptable hit, backwards the last; the
    // offset of its first byte, or npos.
    size_t ScanWindow(const char* data, size_t size, size_t from, size_t to) const;
    // Runs the compiled expression over data (the match table is replaced).
    bool RunExpression(const char* data, size_t size);
    // The next hit of the match table from expressionPosition; sets
    // matchStart, matchEnd and moves expressionPosition past it. False when
    // there is none.
    bool NextTableHit(size_t size);

    int status = SearcherReady;
    std::string pattern;
    ByteScan scan;
    bool backwards = false;
    bool wholeWords = false;
    bool oem = false;
    bool regex = false;
    // The buffer being searched and the window still to search: forwards
    // [next, length), backwards [0, limit).
    const char* textStart = nullptr;
    size_t length = 0;
    size_t next = 0;
    size_t limit = 0;
    int64_t matchStart = 0;
    int64_t matchEnd = 0;
    std::unique_ptr<CompiledRegex> expression;
    std::string requiredLiteral;      // every hit holds it (empty: unknown)
    ByteScan literalScan;             // finds requiredLiteral
    std::vector<RegexHit> matchTable; // reused for every run: no allocation per buffer
    bool haveTable = false;
    // The position that expression stepping continues from (0-based; -1 =
    // the buffer's start forwards, its end backwards). Forwards the next hit
    // is the first one starting at or after it, backwards the last one
    // starting before it.
    int64_t expressionPosition = -1;
    RegexRunStatus lastRun = RegexRunStatus::Ok;
};

} // namespace tarquel
