/*
 * Overwrites hits one by one, with HexFinder supplying each hit and the target taking the new
 * bytes. The first hit comes from Find, the following ones from FindNext; while questions are
 * asked hits are marked, afterwards they are only remembered. Past the first Find each exit runs
 * through the code behind the loop, which turns marking on again.
 */
#include "search/HexReplace.h"

#include "base/ReplaceQuery.h"
#include "search/HexFinder.h"
#include "search/HexSearchTarget.h"
#include "search/SearchOptions.h"

#include <string>

namespace tarquel {

int ReplaceInHexWindow(HexSearchTarget& target, HexFinder& finder, const SearchOptions& options,
                       bool confirm, ReplaceQuery* query) {
    std::string pattern = HexSearchBytes(options);
    if (options.searchText.empty() || pattern.empty()) return ReplaceNothingFound;
    std::string replacement = HexReplacementBytes(options);
    // Compares bytes, not characters; an invalid hex replacement is empty and ends here too.
    if (replacement.size() != pattern.size()) return ReplaceLengthsDiffer;
    if (!target.EditMode() || (confirm && !query)) return ReplaceNothingFound;
    SearchOptions plain = options;
    // With plain search every hit is exactly p bytes long, which the overwriting and the steps by
    // p rely on.
    plain.regularExpressions = false;
    if (!finder.Find(target, plain)) return ReplaceNothingFound;
    auto p = static_cast<int64_t>(pattern.size());
    bool backwards = finder.Backwards();
    if (!confirm) {
        // Only after Find, which reads the block for its start and limit; the searcher keeps that
        // limit.
        target.ClearBlock();
        finder.SetMarkHits(false);
    }
    bool cancelled = false;
    bool all = false;
    bool replaced = false;
    int64_t hitFirst = finder.LastHit().first;
    int64_t lastHit = hitFirst;
    while (true) {
        bool replaceThis = true;
        if (confirm) {
            target.ReportCaret();
            ReplaceAnswer answer =
                query->Ask(target.CaretLine(), target.CaretColumn(), static_cast<int32_t>(p));
            if (answer == ReplaceAnswer::Cancel) {
                cancelled = true;
                break;
            }
            if (answer == ReplaceAnswer::All) {
                all = true;
                confirm = false;
                finder.SetMarkHits(false);
                target.ClearBlock();
            }
            replaceThis = answer != ReplaceAnswer::Skip;
        }
        if (replaceThis) {
            // Set before the write, because a refused PutBytes may already have changed some bytes
            // and BytesReplaced must still run.
            replaced = true;
            // A change refused for want of memory ends the run.
            if (!target.PutBytes(hitFirst, replacement)) break;
        }
        lastHit = hitFirst;
        // Without questions the search goes on behind (before) this hit.
        finder.ContinueAt(backwards ? hitFirst : hitFirst + p);
        if (!finder.FindNext(target)) break;
        hitFirst = finder.LastHit().first;
    }
    // A skipped hit counts as the last one too, one whose write was refused does not. Forwards, a
    // last 2-byte hit at 16 puts the caret at 18.
    if (!cancelled) target.GotoPosition(backwards ? lastHit : lastHit + p, 0);
    finder.SetMarkHits(true);
    if (replaced) target.BytesReplaced();
    if (cancelled) return ReplaceCancelled;
    return all ? ReplaceFinishedAll : ReplaceFinished;
}

} // namespace tarquel
