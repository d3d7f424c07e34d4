#include "search/BufferSearcher.h"

#include "base/CaseFolding.h"
#include "base/CodePage.h"

#include <array>

namespace tarquel {
namespace {
// Per thread: searchers also run on the workers of a global search, and the
// commands ask about the searchers of their own thread.
thread_local int lastExpressionError = 0;
thread_local bool lastTooComplex = false;
} // namespace

int LastExpressionError() {
    return lastExpressionError;
}

bool LastExpressionTooComplex() {
    return lastTooComplex;
}

BufferSearcher::BufferSearcher(std::string_view text, bool matchCase, bool backwards, bool oem,
                               bool wholeWords, bool regex, bool utf8)
    : pattern(text), backwards(backwards), wholeWords(wholeWords), oem(oem), regex(regex) {
    lastExpressionError = 0;
    lastTooComplex = false;
    if (pattern.empty()) {
        status = SearcherNoPattern;
        return;
    }
    if (!regex) {
        scan = ByteScan(pattern, matchCase ? nullptr : FoldTable(oem));
        return;
    }
    const RegexEngine* engine = InstalledRegexEngine();
    if (!engine) {
        status = SearcherNoEngine;
        return;
    }
    RegexFlags flags;
    flags.ignoreCase = !matchCase;
    flags.wholeWords = wholeWords;
    flags.utf8 = utf8;
    flags.oem = oem && !utf8;
    RegexCompileResult compiled = engine->Compile(pattern, flags);
    if (!compiled.regex) {
        // The engine's own code; a refusal without one still must not read as "ready".
        status = compiled.errorCode != 0 ? compiled.errorCode : -1;
        lastExpressionError = status;
        return;
    }
    expression = std::move(compiled.regex);
    // Without regard to case in UTF mode the engine folds letters that no
    // byte table knows (a-umlaut in two bytes, the long s): a literal then
    // cannot tell which lines lack a hit.
    if (!(utf8 && !matchCase)) requiredLiteral = expression->RequiredLiteral();
    if (!requiredLiteral.empty())
        literalScan = ByteScan(requiredLiteral, matchCase ? nullptr : FoldTable(oem && !utf8));
}

BufferSearcher::~BufferSearcher() = default;

namespace {

// Word characters of the whole-word test: '0'-'9', '_' and every letter of
// the code page, so that the test agrees with the case folding (é folds to
// É, so "caf" is no whole word in "café"). A letter is a byte with a case
// partner in its code page, or one of the letters that have none there.
struct SearchWordTable {
    std::array<bool, 256> ansi{};
    std::array<bool, 256> oem{};
    SearchWordTable() {
        for (int b = 0; b < 256; ++b) {
            auto c = static_cast<unsigned char>(b);
            ansi[c] = IsLetterOf(c, false);
            oem[c] = IsLetterOf(c, true);
        }
    }
    static bool IsLetterOf(unsigned char c, bool oem) {
        if ((c >= '0' && c <= '9') || c == '_') return true;
        if (UpperByte(c, oem) != c || LowerByte(c, oem) != c) return true;
        if (c < 0x80) return false;
        // ß, ª, º, µ, ƒ, the dotless ı and ÿ where the set lacks Ÿ.
        char32_t u = oem ? OemToUnicode(c) : AnsiToUnicode(c);
        return u == 0xDF || u == 0xAA || u == 0xBA || u == 0xB5 || u == 0x192 || u == 0x131 ||
               u == 0xFF;
    }
};

const SearchWordTable& SearchWords() {
    static const SearchWordTable table;
    return table;
}

} // namespace

bool BufferSearcher::IsWordChar(unsigned char c, bool oem) {
    return oem ? SearchWords().oem[c] : SearchWords().ansi[c];
}

unsigned char BufferSearcher::FoldAnsi(unsigned char c) {
    return UpperByte(c, false);
}

unsigned char BufferSearcher::FoldOem(unsigned char c) {
    return UpperByte(c, true);
}

size_t BufferSearcher::ScanWindow(const char* data, size_t size, size_t from, size_t to) const {
    size_t p = pattern.size();
    // Neighbours are looked up in the whole buffer, not just the window, so a word running across
    // the window's edge is still noticed.
    auto word = [&](size_t i) { return IsWordChar(static_cast<unsigned char>(data[i]), oem); };
    if (!backwards) {
        while (true) {
            size_t hit = scan.Forward(data, from, to);
            if (hit == ByteScan::npos) return hit;
            if (!wholeWords ||
                ((hit == 0 || !word(hit - 1)) && (hit + p >= size || !word(hit + p))))
                return hit;
            // A refused hit is skipped in full: "aa" in "aaa" is refused at 0, and the search
            // resumes at 2, where too little is left.
            from = hit + p;
        }
    }
    while (true) {
        size_t hit = scan.Backward(data, from, to);
        if (hit == ByteScan::npos) return hit;
        if (!wholeWords || ((hit + p >= size || !word(hit + p)) && (hit == 0 || !word(hit - 1))))
            return hit;
        to = hit;
    }
}

bool BufferSearcher::RunExpression(const char* data, size_t size) {
    matchTable.clear();
    haveTable = false;
    if (!expression) return false;
    lastRun = RegexRunStatus::Ok;
    if (!requiredLiteral.empty() && literalScan.Forward(data, 0, size) == ByteScan::npos) {
        // No hit can be in this buffer: an empty table, the engine not run.
        lastRun = RegexRunStatus::Ok;
        haveTable = true;
        return true;
    }
    lastRun = expression->Run(data, size, matchTable);
    // Only set here, never cleared, so one costly buffer among many stays reported until another
    // searcher is built.
    if (lastRun == RegexRunStatus::TooComplex) lastTooComplex = true;
    if (lastRun != RegexRunStatus::Ok) {
        // A run that did not finish cannot say which hits are the next ones.
        matchTable.clear();
        return false;
    }
    haveTable = true;
    return true;
}

bool BufferSearcher::NextTableHit(size_t size) {
    if (!haveTable) return false;
    // A negative position means a fresh buffer and becomes the end that the direction starts from.
    if (expressionPosition < 0) expressionPosition = backwards ? static_cast<int64_t>(size) : 0;
    const RegexHit* found = nullptr;
    if (!backwards) {
        // Both loops rely on the table being in ascending order of start: forwards the first match
        // is taken, backwards the last one before the position. A start below 1 ends the table.
        for (const RegexHit& h : matchTable) {
            if (h.start < 1) break;
            if (h.start - 1 >= expressionPosition && h.end >= h.start) {
                found = &h;
                break;
            }
        }
    } else {
        for (const RegexHit& h : matchTable) {
            if (h.start < 1 || h.start - 1 >= expressionPosition) break;
            if (h.end >= h.start) found = &h;
        }
    }
    if (!found) {
        // Once exhausted, the table is dropped, and further calls fail until the expression is run
        // again.
        matchTable.clear();
        haveTable = false;
        return false;
    }
    matchStart = found->start;
    matchEnd = found->end;
    // For a hit with start 5, forwards continues at offset 5, the byte after the hit's first;
    // backwards sets 4, the hit's own offset, which the strict comparison then excludes.
    expressionPosition = backwards ? found->start - 1 : found->start;
    return true;
}

const char* BufferSearcher::SetText(const char* buffer, size_t size) {
    if (status != SearcherReady || !buffer || pattern.empty()) return nullptr;
    textStart = buffer;
    length = size;
    next = 0;
    limit = size;
    expressionPosition = -1; // a new buffer is stepped from its start (or end)
    // The result can be ignored: a failed run leaves haveTable false, so the search below returns
    // null.
    if (regex) RunExpression(buffer, size);
    return FindNextInBuffer();
}

const char* BufferSearcher::FindNextInBuffer() {
    if (status != SearcherReady || !textStart) return nullptr;
    if (regex) {
        if (!NextTableHit(length)) return nullptr;
        return textStart + (matchStart - 1);
    }
    size_t p = pattern.size();
    if (!backwards) {
        size_t hit = ScanWindow(textStart, length, next, length);
        if (hit == ByteScan::npos) {
            // An emptied window makes repeated calls return null without scanning the buffer
            // again.
            next = length;
            return nullptr;
        }
        // With a hit at offset 4 and a pattern of 3 bytes, next becomes 7, matchStart 5 and
        // matchEnd 7.
        next = hit + p;
        matchStart = static_cast<int64_t>(hit) + 1;
        matchEnd = static_cast<int64_t>(hit + p);
        return textStart + hit;
    }
    size_t hit = ScanWindow(textStart, length, 0, limit);
    if (hit == ByteScan::npos) {
        limit = 0;
        return nullptr;
    }
    // The next hit must end before this one starts. For offset 4 and 3 bytes the window shrinks to
    // [0, 4), and the pointer returned is to offset 6.
    limit = hit;
    matchStart = static_cast<int64_t>(hit) + 1;
    matchEnd = static_cast<int64_t>(hit + p);
    return textStart + hit + p - 1;
}

} // namespace tarquel
