/*
 * Replaces hits in a text editor, either hit by hit with a question or in one sweep.
 * ReplaceInEditor lets Find locate the first hit, then runs the question loop or hands over to
 * ReplaceAll, which rewrites a line once for all its hits; an answer of All switches from the
 * first way to the second. The searcher and the editor share the line store, so after an edit
 * ShiftEnd has to adjust the search's end before the search goes on.
 */
#include "search/TextReplace.h"

#include "search/SearchOptions.h"
#include "search/TextFinder.h" // KeepHitInView
#include "text/LineStore.h"
#include "text/MemoryReserve.h"
#include "text/TextEditor.h"

#include <algorithm>
#include <string>

namespace tarquel {
namespace {

// Replaces, without questions, every hit from (line, column) on, the hits
// of one line together. False when the user cancelled; next receives where
// the caret belongs (behind the last replacement forwards, at its start
// backwards).
bool ReplaceAll(TextEditor& editor, ViewSearch& search, const std::string& replacement,
                TextPosition from, ReplaceRun& run, TextPosition& next) {
    MemoryMeasureCache measureOnce;
    MemoryBudget budget;
    const LineStore& lines = *editor.Lines();
    const bool backwards = search.Backwards();
    const int r = static_cast<int>(replacement.size());
    std::string piece;
    LineHit hit;
    bool pending = search.NextHit(from.line, from.column, hit);
    next = from;
    int64_t batches = 0;
    // The lines are repainted and the view widened once, at the end.
    int32_t longestLine = -1;
    size_t longest = 0;
    // The destructor does the final widening and repaint on every way out, also after a cancel or
    // a full budget. A longestLine of -1 means no line was changed and nothing is drawn. The width
    // is rounded up to whole units: an extent of 101 with a unit of 8 gives 13.
    struct Finish {
        TextEditor& editor;
        int32_t& line;
        ~Finish() {
            if (line < 0) return;
            int unit = std::max(1, editor.Scroller().xUnit);
            editor.RaiseTextWidth((editor.Layout().Extent(editor.LineText(line)) + unit - 1) /
                                  unit);
            editor.InvalidateFrom(0, 0, true);
        }
    } finish{editor, longestLine};
    while (pending) {
        const int32_t line = hit.line;
        const std::string_view text = lines.GetLine(line);
        const int lineLength = static_cast<int>(text.size());
        // The line's bytes [segmentStart, segmentEnd) become piece.
        piece.clear();
        // The segment starts empty at the edge of the first hit that the search reaches first, so
        // between is 0 in the first round.
        int segmentStart = backwards ? hit.column + hit.length : hit.column;
        int segmentEnd = segmentStart;
        while (true) {
            int between =
                backwards ? segmentStart - (hit.column + hit.length) : hit.column - segmentEnd;
            // Length of the line if this hit is taken too. For a line of 10 bytes with hits of 3
            // at columns 2 and 7 and a replacement of 5, the first round gives 10 - 3 + 5 = 12,
            // the second 10 - 3 - 2 - 3 + 5 + 2 + 5 = 14.
            int grown = lineLength - (segmentEnd - segmentStart) - between - hit.length +
                        static_cast<int>(piece.size()) + between + r;
            if (grown > LineStore::MaxLineLength) {
                run.lineTooLong = true;
                // The hits gathered before this one still fit and are written below; the run ends
                // after that.
                break;
            }
            if (backwards) {
                piece.insert(0, text.substr(static_cast<size_t>(hit.column + hit.length),
                                            static_cast<size_t>(between)));
                piece.insert(0, replacement);
                segmentStart = hit.column;
            } else {
                piece.append(
                    text.substr(static_cast<size_t>(segmentEnd), static_cast<size_t>(between)));
                piece.append(replacement);
                segmentEnd = hit.column + hit.length;
            }
            ++run.replaced;
            // The line is still unedited here, so hit columns and the text view stay valid, and
            // replacement text is not searched again. A hit on another line is kept in hit for the
            // next outer round.
            pending = search.NextHit(line, backwards ? segmentStart : segmentEnd, hit);
            if (!pending || hit.line != line) break;
        }
        // Nothing is gathered when the line's first hit was already refused as too long.
        if (segmentEnd > segmentStart || !piece.empty()) {
            // The new line, and its entry in the undo record.
            constexpr int64_t EntryBytes = 16;
            // The budget is asked before the edit, so a refusal leaves this line as it was. The
            // result is still true, as false stands for a cancel by the user.
            if (!budget.Take(lineLength + static_cast<int64_t>(piece.size()) + EntryBytes)) {
                run.outOfMemory = true;
                return true;
            }
            if (!editor.Editing().ReplaceInLine({line, segmentStart}, segmentEnd - segmentStart,
                                                piece, false)) {
                run.lineTooLong = true;
                return true;
            }
            // In the example above, bytes 2 to 10 become a piece of 12, so the end moves by 4.
            search.ShiftEnd(line, static_cast<int>(piece.size()) - (segmentEnd - segmentStart));
            next = {line, backwards ? segmentStart : segmentStart + static_cast<int>(piece.size())};
            size_t size = lines.GetLine(line).size();
            if (longestLine < 0 || size > longest) {
                longest = size;
                longestLine = line;
            }
        }
        if (run.lineTooLong) return true;
        // Progress is asked after every 1024th batch, and a batch is one line's hits, not a single
        // hit.
        if (run.progress && (++batches & 1023) == 0 && !run.progress->Step(line, lines.LineCount()))
            return false;
    }
    return true;
}

} // namespace

int ReplaceInEditor(TextEditor& editor, SearchOptions& options, bool confirm, bool final,
                    ReplaceRun& run) {
    // Decided before any step is opened: a step handed in by the caller, or keepStep, leaves the
    // ending of the step to the caller.
    const bool ownStep = !run.step && !run.keepStep;
    struct EndStep {
        ReplaceRun& run;
        bool own;
        ~EndStep() {
            if (own) run.step.reset();
        }
    } endStep{run, ownStep};
    const bool askedAtFirst = confirm;
    // Without questions a hit is not selected: only the caret moves.
    if (!editor.Find(options, confirm)) return ReplaceNothingFound;
    ViewSearch* search = editor.Search();
    if (!search) return ReplaceNothingFound;
    if (!confirm) {
        editor.ClearBlock();
        // A step that is already open is joined, so several pairs can be undone together.
        if (!run.step) run.step = std::make_unique<UndoStep>(editor.Editing());
    }
    if (options.dosCharset) options.MakeOemReplaceText();
    if (options.utf8Charset) options.MakeUtf8ReplaceText();
    // Read after the Make calls above, since Replacement() may pick one of the copies they fill.
    const std::string replacement = options.Replacement();
    const int r = static_cast<int>(replacement.size());
    bool cancelled = false;
    bool all = false;
    bool backwards = search->Backwards();
    TextPosition next{editor.CaretLine(), editor.CaretColumn()};
    if (confirm) {
        while (true) {
            LineHit hit = search->LastHit();
            // Without a query object the first hit is answered with All, so the run goes through
            // without questions.
            ReplaceAnswer answer =
                run.query ? run.query->Ask(hit.line, hit.column, hit.length) : ReplaceAnswer::All;
            if (answer == ReplaceAnswer::Cancel) {
                cancelled = true;
                // Forces the caret to next below, even when this pair is not the last one.
                final = true;
                break;
            }
            if (answer == ReplaceAnswer::Skip) {
                next = {editor.CaretLine(), editor.CaretColumn()};
            } else {
                // "A&lle ersetzen": this hit and all the rest are one step.
                if (answer == ReplaceAnswer::All && !run.step)
                    run.step = std::make_unique<UndoStep>(editor.Editing());
                if (!editor.Editing().ReplaceInLine({hit.line, hit.column}, hit.length,
                                                    replacement)) {
                    run.lineTooLong = true;
                    // confirm is still true here, even after All, so the sweep below does not
                    // start.
                    break;
                }
                ++run.replaced;
                search->ShiftEnd(hit.line, r - hit.length);
                next = {hit.line, backwards ? hit.column : hit.column + r};
                if (answer == ReplaceAnswer::All) {
                    all = true;
                    confirm = false;
                    editor.ClearBlock();
                    break;
                }
            }
            // FindNext starts at the caret, which therefore has to stand past the new text:
            // replacing "a" by "aa" would otherwise find its own result again. Backwards, the
            // start of the hit serves the same purpose.
            editor.MoveCaretTo(next.column, next.line, false);
            if (!editor.FindNext(true)) break;
        }
    } else {
        // The first hit is where Find left the caret: behind it forwards, at
        // its start backwards; replace from that hit on.
        const LineHit& first = search->LastHit();
        // The sweep has to find this hit once more, so it starts on the hit's near side: for
        // column 4 and length 3 that is 4 forwards and 7 backwards.
        next = {first.line, first.column + (backwards ? first.length : 0)};
    }
    if (!confirm && !cancelled && !run.lineTooLong) {
        TextPosition from = next;
        // from is a copy because next is also the output parameter; it returns the caret's place
        // behind or at the last replacement.
        if (!ReplaceAll(editor, *search, replacement, from, run, next)) cancelled = true;
    }
    if (final || !askedAtFirst) {
        editor.MoveCaretTo(next.column, next.line, false);
        if (!askedAtFirst || all) {
            // The caret's line where a search puts a hit, and every row drawn anew.
            KeepHitInView(editor, next.line, backwards);
            editor.InvalidateAll();
        }
    }
    // A cancel during the sweep that follows All is reported as cancelled, so it is tested before
    // all.
    if (cancelled) return ReplaceCancelled;
    return all ? ReplaceFinishedAll : ReplaceFinished;
}

} // namespace tarquel
