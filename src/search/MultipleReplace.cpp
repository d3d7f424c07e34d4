#include "search/MultipleReplace.h"

#include "base/CaseFolding.h"
#include "base/CodePage.h"
#include "search/BufferSearcher.h"
#include "search/TextFinder.h"
#include "search/Utf8BufferSearcher.h"
#include "text/LineChunkWriter.h"
#include "text/LineItem.h"
#include "text/LineStore.h"
#include "text/LoadChunk.h"
#include "text/MemoryReserve.h"
#include "text/TextEditor.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace tarquel {
namespace {

// Whether pattern can share bytes with replacement at some alignment (the
// bytes that fall inside it equal, by fold when given): the pattern then
// may occur across a place where replacement was put in. An empty
// replacement joins its neighbours: always.
bool CanOverlap(std::string_view pattern, std::string_view replacement, const unsigned char* fold) {
    if (replacement.empty()) return true;
    auto same = [&](char a, char b) {
        auto x = static_cast<unsigned char>(a), y = static_cast<unsigned char>(b);
        return fold ? fold[x] == fold[y] : x == y;
    };
    const auto p = static_cast<long>(pattern.size());
    const auto r = static_cast<long>(replacement.size());
    // The pattern's byte 0 at replacement position shift.
    for (long shift = 1 - p; shift < r; ++shift) {
        bool fits = true;
        for (long x = std::max(0L, -shift); x < p && x + shift < r && fits; ++x)
            fits =
                same(pattern[static_cast<size_t>(x)], replacement[static_cast<size_t>(x + shift)]);
        if (fits) return true;
    }
    return false;
}

// The bytes of the replacements so far, for a quick test that a pattern
// cannot overlap any of them: an overlap puts the pattern's first byte
// inside a replacement, or a replacement's first byte inside the pattern (by
// fold when given); an empty replacement joins its neighbours, so anything
// may then overlap.
class OverlapBytes {
public:
    void Add(std::string_view replacement, const unsigned char* fold) {
        if (replacement.empty()) {
            anyEmpty = true;
            return;
        }
        firsts[Fold(replacement.front(), fold)] = true;
        for (char c : replacement) inside[Fold(c, fold)] = true;
    }
    bool MayOverlap(std::string_view pattern, const unsigned char* fold) const {
        if (anyEmpty || pattern.empty()) return true;
        if (inside[Fold(pattern.front(), fold)]) return true;
        for (char c : pattern)
            if (firsts[Fold(c, fold)]) return true;
        return false;
    }

private:
    static unsigned char Fold(char c, const unsigned char* fold) {
        auto b = static_cast<unsigned char>(c);
        return fold ? fold[b] : b;
    }
    std::array<bool, 256> inside{};
    std::array<bool, 256> firsts{};
    bool anyEmpty = false;
};

// Without questions, over the whole document, forwards: every pair's run
// changes each line by itself, so running all pairs on one line after the
// other gives the same text as running each pair over the whole document,
// while every line is read and written at most once. Returns false when no pair
// could be searched (each counts as "nothing found").
bool ReplaceLineByLine(TextEditor& editor, const ReplaceGroup& group, SearchOptions& options,
                       ReplaceRun& run, MultipleReplaceOutcome& outcome) {
    struct Pair {
        std::unique_ptr<BufferSearcher> searcher;
        std::string replacement;
        // Whether a line an earlier pair changed must be searched even
        // where its loaded text does not hold the pattern (see below).
        bool searchChanged = true;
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
    // A changed line is its loaded text with replacements put in. A plain
    // pattern occurs in it only where it occurred in the loaded text, or
    // where it overlaps a replacement (or joins bytes an empty one brought
    // together). Where neither can happen, a changed line is searched only
    // when its loaded text holds the pattern (which also covers a word that
    // a replacement beside it freed).
    const unsigned char* fold = options.matchCase ? nullptr : FoldTable(options.dosCharset);
    // Whether a pattern overlaps one of the earlier replacements is asked
    // exactly of the first few; beyond them a test by bytes alone answers
    // (see MayOverlapAny), so that many pairs cost no more than their texts.
    constexpr size_t ExactlyTested = 64; // earlier replacements
    OverlapBytes earlier;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const BufferSearcher& searcher = *pairs[i].searcher;
        bool any = searcher.Regex();
        if (!any && i > 0 && earlier.MayOverlap(searcher.Pattern(), fold)) {
            any = i > ExactlyTested;
            for (size_t j = 0; j < i && j < ExactlyTested && !any; ++j)
                any = CanOverlap(searcher.Pattern(), pairs[j].replacement, fold);
        }
        pairs[i].searchChanged = any;
        earlier.Add(pairs[i].replacement, fold);
    }
    MemoryMeasureCache measureOnce;
    MemoryBudget budget;
    LineChunkWriter writer;
    const LineStore& lines = *editor.Lines();
    int32_t lastChanged = -1;
    size_t longest = 0;
    int32_t longestLine = -1;
    const int32_t count = lines.LineCount();
    // The lines go in blocks: each pair in turn over the block, then the
    // changed lines of the block are put back in order, one edit each.
    // Lines loaded from a file lie one after another in a chunk; each
    // pair's text (or its expression's literal) is looked for in such a
    // run as one buffer, and a line that does not hold it is not searched
    // at all. Everything here is reused from block to block.
    constexpr int32_t BlockLines = 4096;
    struct Run {
        int32_t first, end; // lines [first, end)
        const char* begin;  // the bytes of the lines and those between them
        const char* finish;
    };
    std::vector<Run> runs;
    std::vector<uint8_t> inRun(BlockLines);
    // The bytes [begins, ends) of each line of a run; an empty line is an
    // empty range where the line before it ends.
    std::vector<const char*> begins(BlockLines);
    std::vector<const char*> ends(BlockLines);
    // The number (from 1) of the pair whose scan made the line's text, and
    // of the one whose scan left the line to be searched by itself.
    std::vector<int32_t> madeBy(BlockLines);
    std::vector<int32_t> searchBy(BlockLines);
    std::vector<size_t> changed(BlockLines); // 1 + index into texts, or 0
    std::vector<int64_t> hits(BlockLines);
    std::vector<std::string> texts;
    std::string work;
    // Replaces every hit of pair in text into work; the number of hits.
    auto replaceIn = [&](Pair& pair, std::string_view text) -> int64_t {
        const char* hit = pair.searcher->SetText(text.data() ? text.data() : "", text.size());
        if (!hit) return 0;
        work.clear();
        size_t done = 0;
        int64_t found = 0;
        for (; hit; hit = pair.searcher->FindNextInBuffer()) {
            auto start = static_cast<size_t>(pair.searcher->MatchStart() - 1);
            work.append(text.substr(done, start - done)).append(pair.replacement);
            done = start + static_cast<size_t>(pair.searcher->HitLength());
            ++found;
        }
        work.append(text.substr(done));
        return found;
    };
    // Progress goes by pairs over blocks, so that a group of very many
    // pairs over a short text can be cancelled too.
    const int64_t blocks = (count + BlockLines - 1) / BlockLines;
    const auto pairCount = static_cast<int64_t>(pairs.size());
    constexpr int32_t PairsPerStep = 256;
    auto keepGoing = [&](int32_t first, int32_t id) {
        if (!run.progress) return true;
        if (run.progress->Step((first / BlockLines) * pairCount + id, blocks * pairCount))
            return true;
        outcome.cancelled = true;
        return false;
    };
    for (int32_t first = 0;
         first < count && !run.lineTooLong && !run.outOfMemory && !outcome.cancelled;
         first += BlockLines) {
        if (first > 0 && !keepGoing(first, 0)) break;
        const int32_t end = std::min(count, first + BlockLines);
        const auto size = static_cast<size_t>(end - first);
        runs.clear();
        std::fill_n(inRun.begin(), size, 0);
        std::fill_n(madeBy.begin(), size, 0);
        std::fill_n(searchBy.begin(), size, 0);
        int32_t ownLines = 0; // lines with text outside the runs
        std::fill_n(changed.begin(), size, 0);
        std::fill_n(hits.begin(), size, 0);
        size_t used = 0; // texts in use
        for (int32_t n = first; n < end;) {
            const HugeCollection::Item item = lines.At(n);
            if (!item || !LineItem::InChunk(item)) {
                ownLines += item != nullptr;
                ++n;
                continue;
            }
            Run r{n, n + 1, LineItem::Address(item),
                  LineItem::Address(item) + LineItem::Length(item)};
            const LoadChunk* chunk = LoadChunk::Of(r.begin);
            begins[static_cast<size_t>(n - first)] = r.begin;
            ends[static_cast<size_t>(n - first)] = r.finish;
            for (; r.end < end; ++r.end) {
                const size_t i = static_cast<size_t>(r.end - first);
                const HugeCollection::Item next = lines.At(r.end);
                if (!next) {
                    begins[i] = ends[i] = r.finish;
                    continue;
                }
                const char* address = LineItem::Address(next);
                if (!LineItem::InChunk(next) || address < r.finish ||
                    LoadChunk::Of(address) != chunk)
                    break;
                r.finish = address + LineItem::Length(next);
                begins[i] = address;
                ends[i] = r.finish;
            }
            std::fill(inRun.begin() + (r.first - first), inRun.begin() + (r.end - first), 1);
            runs.push_back(r);
            n = r.end;
        }
        int32_t id = 0;
        for (Pair& pair : pairs) {
            ++id;
            if (id % PairsPerStep == 0 && !keepGoing(first, id)) break;
            if (pair.searcher->LastRun() == RegexRunStatus::TooComplex) continue; // given up
            const ByteScan* filter = pair.searcher->Prefilter();
            // A plain pair replaces its hits in the unchanged lines of a run
            // straight from the scan (the same hits the line's own search
            // gives); for an expression the scan only picks the lines the
            // engine must see. Lines an earlier pair changed, and lines of
            // their own, are searched one by one below.
            const bool direct = filter && !pair.searcher->Regex();
            int32_t leftToSearch = 0;
            if (filter) {
                const size_t p = filter->PatternLength();
                constexpr size_t none = static_cast<size_t>(-1);
                size_t open = none; // the line (in the block) whose text is being built in work
                size_t done = 0;    // its bytes already taken into work
                int64_t found = 0;
                auto close = [&](std::string_view text) {
                    const size_t i = open;
                    work.append(text.substr(done));
                    if (used == texts.size()) texts.emplace_back();
                    changed[i] = ++used;
                    texts[used - 1].swap(work);
                    hits[i] += found;
                    madeBy[i] = id; // not to be searched again
                    open = none;
                };
                for (const Run& r : runs) {
                    // Line first + k holds [lineBegin, lineEnd).
                    size_t k = static_cast<size_t>(r.first - first);
                    const char* lineBegin = begins[k];
                    const char* lineEnd = ends[k];
                    const char* from = r.begin;
                    while (static_cast<size_t>(r.finish - from) >= p) {
                        const size_t offset =
                            filter->Forward(from, 0, static_cast<size_t>(r.finish - from));
                        if (offset == ByteScan::npos) break;
                        const char* at = from + offset;
                        if (lineEnd <= at) {
                            if (open == k)
                                close({lineBegin, static_cast<size_t>(lineEnd - lineBegin)});
                            while (ends[++k] <= at) {
                            }
                            lineBegin = begins[k];
                            lineEnd = ends[k];
                        }
                        const size_t i = k;
                        if (at < lineBegin || at + p > lineEnd) {
                            // Between lines or across a line's end.
                            from = at < lineBegin ? lineBegin : lineEnd;
                            continue;
                        }
                        if (!direct || changed[i]) {
                            // The line is searched by itself below.
                            searchBy[i] = id;
                            ++leftToSearch;
                            from = lineEnd;
                            continue;
                        }
                        from = at + p;
                        const std::string_view text(lineBegin,
                                                    static_cast<size_t>(lineEnd - lineBegin));
                        const size_t column = static_cast<size_t>(at - lineBegin);
                        if (pair.searcher->WholeWords()) {
                            auto word = [&](size_t c) {
                                return BufferSearcher::IsWordChar(
                                    static_cast<unsigned char>(text[c]), pair.searcher->Oem());
                            };
                            if ((column > 0 && word(column - 1)) ||
                                (column + p < text.size() && word(column + p)))
                                continue; // refused: on behind it, as within a line
                        }
                        if (open != k) {
                            open = k;
                            work.clear();
                            done = 0;
                            found = 0;
                        }
                        work.append(text.substr(done, column - done)).append(pair.replacement);
                        done = column + p;
                        ++found;
                    }
                    if (open == k) close({lineBegin, static_cast<size_t>(lineEnd - lineBegin)});
                }
            }
            // Which lines the scan cannot answer for: all without a scan,
            // else lines of their own, lines it left, and changed lines
            // where the pair may have come into being.
            if (filter && !ownLines && !leftToSearch && !(used && pair.searchChanged)) continue;
            for (int32_t n = first; n < end; ++n) {
                const size_t i = static_cast<size_t>(n - first);
                if (madeBy[i] == id) continue;
                if (filter && inRun[i] && searchBy[i] != id && !(changed[i] && pair.searchChanged))
                    continue;
                if (pair.searcher->LastRun() == RegexRunStatus::TooComplex) break; // given up
                const std::string_view text =
                    changed[i] ? std::string_view(texts[changed[i] - 1]) : lines.GetLine(n);
                const int64_t replacedHere = replaceIn(pair, text);
                if (!replacedHere) continue;
                hits[i] += replacedHere;
                if (!changed[i]) {
                    if (used == texts.size()) texts.emplace_back();
                    changed[i] = ++used;
                }
                texts[changed[i] - 1].swap(work);
            }
        }
        if (outcome.cancelled) break;
        size_t room = 0; // bytes of the new texts of the block still to be written
        for (size_t t = 0; t < used; ++t) room += texts[t].size();
        for (int32_t n = first; n < end; ++n) {
            const size_t i = static_cast<size_t>(n - first);
            if (!changed[i]) continue;
            const std::string& current = texts[changed[i] - 1];
            // The new line, and its entry in the undo record.
            constexpr int64_t EntryBytes = 16;
            if (!budget.Take(static_cast<int64_t>(current.size()) + EntryBytes)) {
                run.outOfMemory = true;
                break;
            }
            run.replaced += hits[i];
            outcome.anyReplaced = true;
            HugeCollection::Item item = nullptr;
            bool put = current.size() <= static_cast<size_t>(LineStore::MaxLineLength);
            if (put && writer.Make(current, room, item))
                put = editor.Editing().ReplaceLine(n, item, false);
            else if (put) // no chunk to be had: the line gets an allocation of its own
                put = editor.Editing().ReplaceInLine({n, 0}, lines.LineLength(n), current, false);
            room -= current.size();
            if (!put) {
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
    }
    if (longestLine >= 0) {
        int unit = std::max(1, editor.Scroller().xUnit);
        editor.RaiseTextWidth((editor.Layout().Extent(editor.LineText(longestLine)) + unit - 1) /
                              unit);
        editor.InvalidateFrom(0, 0, true);
    }
    if (lastChanged >= 0) {
        // The caret's line where a search puts a hit, and every row drawn anew.
        editor.MoveCaretTo(0, lastChanged, false);
        KeepHitInView(editor, lastChanged, false);
        editor.InvalidateAll();
    }
    return true;
}

} // namespace

MultipleReplaceOutcome RunReplaceGroup(TextEditor& editor, const ReplaceGroup& group,
                                       SearchOptions& options, ReplaceRun& run) {
    MultipleReplaceOutcome outcome;
    const Block block = editor.GetBlock();
    const TextPosition caret{editor.CaretLine(), editor.CaretColumn()};
    bool confirm = options.confirmReplace;
    // Without questions the whole run is one undo step; with them the rest
    // after "A&lle ersetzen" is (ReplaceInEditor opens it, the later pairs
    // join it).
    if (!confirm && !run.step) run.step = std::make_unique<UndoStep>(editor.Editing());
    struct EndStep {
        ReplaceRun& run;
        bool kept;
        ~EndStep() {
            run.step.reset();
            run.keepStep = kept;
        }
    } endStep{run, run.keepStep};
    run.keepStep = true;
    if (!confirm && !options.backwards && !options.markedTextOnly && !options.fromCursor &&
        editor.Lines() && ReplaceLineByLine(editor, group, options, run, outcome)) {
        outcome.stillConfirming = false;
        return outcome;
    }
    for (size_t i = 0; i < group.entries.size(); ++i) {
        // Between pairs the events are served and "Abbruch" is heard, also
        // when many pairs find nothing.
        if (i > 0 && run.progress &&
            !run.progress->Step(static_cast<int64_t>(i),
                                static_cast<int64_t>(group.entries.size()))) {
            outcome.cancelled = true;
            break;
        }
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
        if (run.outOfMemory) break;
    }
    outcome.stillConfirming = confirm;
    return outcome;
}

} // namespace tarquel
