#include "search/TextFinder.h"

#include "base/CodePage.h"
#include "base/RegexEngine.h"
#include "base/Utf8.h"
#include "search/SearchOptions.h"
#include "search/Utf8LineSearcher.h"
#include "text/Block.h"
#include "text/LineStore.h"
#include "text/TextView.h"

#include <algorithm>

namespace tarquel {

namespace {

// Whether text[first, first + length) begins and ends between clusters.
bool WholeCharacters(std::string_view text, int first, int length) {
    auto boundary = [&](size_t at) { return at >= text.size() || ClusterStartAt(text, at) == at; };
    return boundary(static_cast<size_t>(first)) && boundary(static_cast<size_t>(first + length));
}

// text as an expression that matches it literally ("\E" in it ends the
// quote, stands as itself and starts the quote again).
std::string QuotedExpression(const std::string& text) {
    std::string quoted = "\\Q";
    for (size_t at = 0; at < text.size(); ++at) {
        if (text.compare(at, 2, "\\E") == 0) {
            quoted += "\\E\\\\E\\Q";
            ++at;
        } else {
            quoted += text[at];
        }
    }
    return quoted + "\\E";
}

} // namespace
void KeepHitInView(TextView& view, int32_t line, bool backwards) {
    const EditorScroller& s = view.Scroller();
    const int step = std::min(2, std::max(1, s.yPage));
    if (!backwards && line >= s.yPos + s.yPage)
        view.ScrollBy(0, step);
    else if (backwards && line == s.yPos && s.yPos > 0)
        view.ScrollBy(0, -step);
}

void InstallTextFinder() {
    InstallViewSearch(
        []() -> std::unique_ptr<ViewSearch> { return std::make_unique<TextFinder>(); });
}

bool TextFinder::Find(TextView& view, const SearchOptions& options, bool markHit) {
    searcher.reset();
    leftLimit = rightLimit = -1;
    cellLimits = false;
    if (options.searchText.empty()) return false;
    if (options.markedTextOnly && !view.HasBlock()) return false;
    if (!view.Lines()) return false;
    std::string pattern = options.searchText;
    utf8 = options.utf8Charset;
    // A typed text with characters the ANSI or OEM set lacks is in no such window.
    if (!utf8 && options.SearchLacksAnsi()) return false;
    bool regex = options.regularExpressions;
    bool plainUtf8 = false; // by the UTF-8 rules without the engine
    if (utf8) {
        pattern = options.Utf8SearchText();
        // Folding non-ASCII letters (ä/Ä) and words of any script need
        // Unicode rules: the plain text goes to the expression engine
        // quoted, in UTF mode.
        bool nonAscii = std::any_of(pattern.begin(), pattern.end(),
                                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        if (!regex && ((!options.matchCase && nonAscii) || options.wholeWords) &&
            InstalledRegexEngine()) {
            pattern = QuotedExpression(pattern);
            regex = true;
        }
        plainUtf8 = !regex && ((!options.matchCase && nonAscii) || options.wholeWords);
    } else if (options.dosCharset) {
        AnsiToOem(pattern.data(), pattern.size());
    }
    bool backwards = options.backwards;

    TextPosition start{0, 0};
    if (options.fromCursor) {
        start = {view.CaretLine(), view.CaretColumn()};
    } else if (backwards) {
        int32_t last = std::max(0, view.LineCount() - 1);
        start = {last, static_cast<int>(view.LineText(last).size())};
    }
    TextPosition end{-1, -1};
    const Block* marked = options.markedTextOnly ? view.MarkedBlock() : nullptr;
    if (marked) {
        const Block block = *marked; // the block goes below
        TextPosition first = block.First();
        TextPosition last = block.Last();
        if (view.IsColumnMode() && view.Utf8Mode()) {
            cellLimits = true;
            leftLimit = rightLimit = 0;
            cellBlock = CellBlock::Of(*view.Lines(), block, view.TabWidth());
            first.column = cellBlock.SpanOf(view.LineText(first.line)).from;
            last.column = cellBlock.SpanOf(view.LineText(last.line)).to;
        } else if (view.IsColumnMode()) {
            leftLimit = block.LeftColumn();
            rightLimit = block.RightColumn();
            first.column = leftLimit;
            last.column = rightLimit;
        }
        start = backwards ? last : first;
        end = backwards ? first : last;
        view.MoveCaretBy(0, 0, false);
    }
    store = view.Lines();
    if (plainUtf8) {
        searcher =
            std::make_unique<Utf8LineSearcher>(*view.Lines(), pattern, end.line, end.column,
                                               options.matchCase, backwards, options.wholeWords);
    } else {
        searcher = std::make_unique<LineSearcher>(
            *view.Lines(), pattern, end.line, end.column, options.matchCase, backwards,
            options.dosCharset && !utf8, options.wholeWords, regex, utf8);
    }
    if (searcher->Status() == SearcherReady) {
        TextPosition caret{view.CaretLine(), view.CaretColumn()};
        view.MoveCaretTo(start.column, start.line, false);
        if (FindNext(view, markHit)) return true;
        view.MoveCaretTo(caret.column, caret.line, false);
    }
    searcher.reset();
    return false;
}

bool TextFinder::NextHit(int32_t line, int column, LineHit& hit) {
    if (!Ready()) return false;
    bool limits = leftLimit != -1 && rightLimit != -1;
    bool backwards = searcher->Backwards();
    while (true) {
        int length = 0;
        if (!searcher->FindNextInLines(line, column, length)) return false;
        int first = backwards ? column - length + 1 : column;
        if (cellLimits) {
            Utf8CellSpan span = cellBlock.SpanOf(store->GetLine(line));
            leftLimit = span.from;
            rightLimit = span.to;
        }
        if (limits && (first < leftLimit || first + length > rightLimit)) {
            // Skipped: forwards from its end, backwards from its first column.
            column = backwards ? first : first + length;
            continue;
        }
        if (utf8 && !WholeCharacters(store->GetLine(line), first, length)) {
            // The byte rules matched part of a character: never a hit, as a
            // replacement would cut it. On by one byte.
            column = backwards ? first + length - 2 : first + 1;
            if (column < 0) {
                if (--line < 0) return false;
                column = static_cast<int>(store->GetLine(line).size());
            }
            continue;
        }
        hit = {line, first, length};
        return true;
    }
}

bool TextFinder::FindNext(TextView& view, bool markHit) {
    if (view.Lines() != store) {
        // The view shows other lines now (a new document): the old search is over.
        searcher.reset();
        store = nullptr;
    }
    if (!Ready() || !view.Lines()) return false;
    int32_t line = view.CaretLine();
    int column = std::min<int>(view.CaretColumn(), static_cast<int>(view.LineText(line).size()));
    LineHit hit;
    if (!NextHit(line, column, hit)) return false;
    bool backwards = searcher->Backwards();
    lastHit = hit;
    if (markHit) {
        if (!backwards) {
            // Absolute columns: in a UTF-8 window a step is a character.
            view.MoveCaretTo(hit.column, hit.line, false);
            view.MoveCaretTo(hit.column + hit.length, hit.line, true);
        } else {
            view.MoveCaretTo(hit.column + hit.length, hit.line, false);
            view.MoveCaretTo(hit.column, hit.line, true);
        }
    } else {
        view.MoveCaretTo(backwards ? hit.column : hit.column + hit.length, hit.line, false);
    }
    KeepHitInView(view, hit.line, backwards);
    return true;
}

} // namespace tarquel
