#include "search/MultipleReplace.h"

#include "base/CodePage.h"
#include "search/BufferSearcher.h"
#include "search/Utf8BufferSearcher.h"
#include "text/LineStore.h"
#include "text/MemoryReserve.h"
#include "text/TextEditor.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tarquel {
namespace {

// Without questions, over the whole document, forwards: every pair's run
// changes each line by itself, so running all pairs on one line after the
// other gives the same text as running each pair over the whole document,
// while every line is read and written once. Returns false when no pair
// could be searched (each counts as "nothing found").
bool ReplaceLineByLine(TextEditor& editor, const ReplaceGroup& group, SearchOptions& options,
                       ReplaceRun& run, MultipleReplaceOutcome& outcome) {
    struct Pair {
        std::unique_ptr<BufferSearcher> searcher;
        std::string replacement;
    };
    std::vector<Pair> pairs;
    for (const ReplaceEntry& entry : group.entries) {
        std::string search = entry.entrySearch.substr(0, SearchOptions::MaxText);
        std::string replacement = entry.entryReplacement.substr(0, SearchOptions::MaxText);
        std::unique_ptr<BufferSearcher> searcher;
        if (options.utf8Charset) {
            // The pairs are stored as ANSI; a UTF-8 window holds their UTF-8.
            search = AnsiToUtf8(search);
            replacement = AnsiToUtf8(replacement);
            searcher = MakeUtf8Searcher(search, options.matchCase, false, options.wholeWords,
                                        options.regularExpressions);
        } else {
            if (options.dosCharset) {
                AnsiToOem(search.data(), search.size());
                AnsiToOem(replacement.data(), replacement.size());
            }
            searcher = std::make_unique<BufferSearcher>(search, options.matchCase, false,
                                                        options.dosCharset, options.wholeWords,
                                                        options.regularExpressions);
        }
        if (searcher->Status() != SearcherReady) continue;
        pairs.push_back({std::move(searcher), std::move(replacement)});
    }
    if (pairs.empty()) return false;
    MemoryMeasureCache measureOnce;
    const LineStore& lines = *editor.Lines();
    std::string current;
    std::string work;
    int32_t lastChanged = -1;
    size_t longest = 0;
    int32_t longestLine = -1;
    const int32_t count = lines.LineCount();
    for (int32_t n = 0; n < count; ++n) {
        if (run.progress && (n & 4095) == 4095 && !run.progress->Step(n, count)) {
            outcome.cancelled = true;
            break;
        }
        const std::string_view original = lines.GetLine(n);
        bool changed = false;
        for (Pair& pair : pairs) {
            if (pair.searcher->LastRun() == RegexRunStatus::TooComplex) continue; // given up
            std::string_view text = changed ? std::string_view(current) : original;
            const char* hit = pair.searcher->SetText(text.data() ? text.data() : "", text.size());
            if (!hit) continue;
            work.clear();
            size_t done = 0;
            for (; hit; hit = pair.searcher->FindNextInBuffer()) {
                auto start = static_cast<size_t>(pair.searcher->MatchStart() - 1);
                work.append(text.substr(done, start - done)).append(pair.replacement);
                done = start + static_cast<size_t>(pair.searcher->HitLength());
                ++run.replaced;
            }
            work.append(text.substr(done));
            current.swap(work);
            changed = true;
        }
        if (!changed) continue;
        outcome.anyReplaced = true;
        if (current.size() > static_cast<size_t>(LineStore::MaxLineLength) ||
            !editor.Editing().ReplaceInLine({n, 0}, static_cast<int>(original.size()), current,
                                            false)) {
            // The run ends at a line that would grow beyond the limit; the
            // lines before it stay replaced.
            run.lineTooLong = true;
            break;
        }
        lastChanged = n;
        if (current.size() > longest || longestLine < 0) {
            longest = current.size();
            longestLine = n;
        }
    }
    if (longestLine >= 0) {
        int unit = std::max(1, editor.Scroller().xUnit);
        editor.RaiseTextWidth((editor.Layout().Extent(editor.LineText(longestLine)) + unit - 1) /
                              unit);
        editor.InvalidateFrom(0, 0, true);
    }
    if (lastChanged >= 0) editor.MoveCaretTo(0, lastChanged, false);
    return true;
}

} // namespace

MultipleReplaceOutcome RunReplaceGroup(TextEditor& editor, const ReplaceGroup& group,
                                       SearchOptions& options, ReplaceRun& run) {
    MultipleReplaceOutcome outcome;
    const Block block = editor.GetBlock();
    const TextPosition caret{editor.CaretLine(), editor.CaretColumn()};
    bool confirm = options.confirmReplace;
    if (!confirm && !options.backwards && !options.markedTextOnly && !options.fromCursor &&
        editor.Lines() && ReplaceLineByLine(editor, group, options, run, outcome)) {
        outcome.stillConfirming = false;
        return outcome;
    }
    for (size_t i = 0; i < group.entries.size(); ++i) {
        const ReplaceEntry& entry = group.entries[i];
        options.searchText = entry.entrySearch.substr(0, SearchOptions::MaxText);
        options.replaceText = entry.entryReplacement.substr(0, SearchOptions::MaxText);
        editor.MoveCaretTo(caret.column, caret.line, false);
        if (!block.IsEmpty()) editor.SetBlock(block);
        bool last = i + 1 == group.entries.size();
        int result = ReplaceInEditor(editor, options, confirm, last, run);
        if (result == ReplaceFinished || result == ReplaceFinishedAll) outcome.anyReplaced = true;
        if (result == ReplaceFinishedAll) confirm = false;
        if (result == ReplaceCancelled) {
            outcome.cancelled = true;
            break;
        }
    }
    outcome.stillConfirming = confirm;
    return outcome;
}

} // namespace tarquel
