/*
 * Turns the dialog's options into a byte pattern, a start offset and a limit, and drives one
 * FileSearcher with them. Find builds the searcher and leaves the first search to FindNext,
 * handing over the start in startOffset and startSet; later FindNext calls choose their own start.
 * markHits decides whether a hit is shown or only remembered.
 */
#include "search/HexFinder.h"

#include "base/CodePage.h"
#include "search/HexSearchTarget.h"
#include "search/HexString.h"
#include "search/SearchOptions.h"

namespace tarquel {
namespace {

// A text of the dialog in the window's set.
std::string InWindowSet(std::string text, bool dosCharset) {
    if (dosCharset) AnsiToOem(text.data(), text.size());
    return text;
}

} // namespace

// A typed text that the ANSI set cannot hold is looked for (and put in) by
// its UTF-8 bytes.
std::string HexSearchBytes(const SearchOptions& options) {
    if (options.hexInput) return ParseHexString(options.searchText);
    if (options.SearchLacksAnsi()) return options.Utf8SearchText();
    return InWindowSet(options.searchText, options.dosCharset);
}

// Picks its form apart from the search text: one may become UTF-8 and the other not, so equal
// character counts need not give equal byte counts.
std::string HexReplacementBytes(const SearchOptions& options) {
    if (options.hexInput) return ParseHexString(options.replaceText);
    if (options.ReplaceLacksAnsi()) return options.Utf8ReplaceText();
    return InWindowSet(options.replaceText, options.dosCharset);
}

bool HexFinder::Find(HexSearchTarget& target, const SearchOptions& options) {
    if (options.searchText.empty() || (options.markedTextOnly && !target.HasBlock())) return false;
    // From here on a failed Find leaves no searcher and Ready is false; the refusal above keeps
    // the previous one.
    searcher.reset();
    std::string pattern = HexSearchBytes(options);
    if (pattern.empty()) return false;
    auto p = static_cast<int64_t>(pattern.size());
    bool backwards = options.backwards && !options.regularExpressions;
    int64_t start = 0;
    int64_t limit = -1;
    if (options.markedTextOnly) {
        // Only hits that lie wholly inside the block.
        int64_t first = target.BlockFirst();
        int64_t end = target.BlockEnd();
        if (end - first < p) return false;
        start = backwards ? end : first;
        // Block [10, 20) and a plain 4-byte pattern: forwards the limit is 17, so the last hit
        // starts at 16 and ends at 19; backwards the limit is 13, so the earliest hit starts at
        // 10.
        limit = backwards ? first + p - 1 : end - p + 1;
    } else if (options.fromCursor) {
        start = target.CaretOffset();
    } else {
        start = backwards ? target.FileSize() : 0;
    }
    bool exact = options.hexInput;
    auto made = std::make_unique<FileSearcher>(
        target.SearchedFile(), pattern, limit, exact || options.matchCase, backwards,
        !exact && options.dosCharset, !exact && options.wholeWords,
        !exact && options.regularExpressions);
    if (made->Status() != SearcherReady) return false;
    searcher = std::move(made);
    startOffset = start;
    startSet = true;
    if (FindNext(target)) return true;
    searcher.reset();
    return false;
}

bool HexFinder::FindNext(HexSearchTarget& target) {
    if (!Ready()) return false;
    int64_t start = -1; // view mode: on from the last hit
    if (startSet) {
        start = startOffset;
        startSet = false;
    } else if (target.EditMode()) {
        // ShowHit moves the caret past a marked hit, so going on from the caret also follows a
        // caret moved since; unmarked hits leave it alone, hence afterHit.
        start = markHits ? target.CaretOffset() : afterHit;
    }
    int64_t length = 0;
    int64_t hit = searcher->FindNextInFile(start, length);
    if (hit < 0) return false;
    bool backwards = searcher->Backwards();
    // Backwards the searcher names the hit's last byte.
    lastHit = {backwards ? hit - length + 1 : hit, length};
    if (!markHits) {
        afterHit = backwards ? lastHit.first : lastHit.first + length;
        return true;
    }
    target.ShowHit(lastHit.first, length, backwards);
    return true;
}

} // namespace tarquel
