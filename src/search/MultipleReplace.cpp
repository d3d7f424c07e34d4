#include "search/MultipleReplace.h"

#include "base/CaseFolding.h"
#include "base/CodePage.h"
#include "base/WorkerPool.h"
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
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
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

// The pairs of a group as the line-by-line replace runs them.
struct Pair {
    std::unique_ptr<BufferSearcher> searcher;
    std::string replacement;
    // Whether a line an earlier pair changed must be searched even
    // where its loaded text does not hold the pattern (see below).
    bool searchChanged = true;
};

// The searchable pairs of group, each with a searcher of its own.
std::vector<Pair> MakePairs(const ReplaceGroup& group, const SearchOptions& options) {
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
    // A changed line is its loaded text with replacements put in. A plain
    // pattern occurs in it only where it occurred in the loaded text, or
    // where it overlaps a replacement (or joins bytes an empty one brought
    // together). Where neither can happen, a changed line is searched only
    // when its loaded text holds the pattern (which also covers a word that
    // a replacement beside it freed).
    const unsigned char* fold = options.matchCase ? nullptr : FoldTable(options.dosCharset);
    // Whether a pattern overlaps one of the earlier replacements is asked
    // exactly of the first few; beyond them a test by bytes alone answers
    // (see OverlapBytes), so that many pairs cost no more than their texts.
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
    return pairs;
}

// The lines go in blocks: each pair in turn over the block, then the
// changed lines of the block are put back in order, one edit each. Lines
// loaded from a file lie one after another in a chunk; each pair's text (or
// its expression's literal) is looked for in such a run as one buffer, and a
// line that does not hold it is not searched at all.
constexpr int32_t BlockLines = 4096;
constexpr int32_t PairsPerStep = 256; // pairs between two questions whether to go on

// Works out the new texts of the lines of one block without touching the
// document, so that several blocks can be worked out at once, each by its
// own replacer (with searchers of its own) on one thread at a time. Every
// vector is reused from block to block.
class BlockReplacer {
public:
    explicit BlockReplacer(std::vector<Pair> pairSet) : pairs(std::move(pairSet)) {}

    // Lines [blockFirst, blockEnd) of lines; goOn(id) is asked every PairsPerStep
    // pairs, and false stops the block (Stopped(); its texts are then not
    // to be used).
    void Run(const LineStore& lines, int32_t blockFirst, int32_t blockEnd,
             const std::function<bool(int32_t)>& goOn) {
        DisposeItems();
        stopped = false;
        used = 0;
        first = blockFirst;
        end = blockEnd;
        const auto size = static_cast<size_t>(end - first);
        runs.clear();
        std::fill_n(inRun.begin(), size, 0);
        std::fill_n(madeBy.begin(), size, 0);
        std::fill_n(searchBy.begin(), size, 0);
        int32_t ownLines = 0; // lines with text outside the runs
        std::fill_n(changed.begin(), size, 0);
        std::fill_n(hits.begin(), size, 0);
        for (int32_t n = first; n < end;) {
            const HugeCollection::Item item = lines.At(n);
            if (!item || !LineItem::InChunk(item)) {
                ownLines += item != nullptr;
                ++n;
                continue;
            }
            ChunkRun r{n, n + 1, LineItem::Address(item),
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
            if (id % PairsPerStep == 0 && !goOn(id)) {
                stopped = true;
                break;
            }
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
                for (const ChunkRun& r : runs) {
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
                const int64_t replacedHere = ReplaceIn(pair, text);
                if (!replacedHere) continue;
                hits[i] += replacedHere;
                if (!changed[i]) {
                    if (used == texts.size()) texts.emplace_back();
                    changed[i] = ++used;
                }
                texts[changed[i] - 1].swap(work);
            }
        }
        if (!stopped) MakeItems();
    }

    ~BlockReplacer() { DisposeItems(); }

    bool Stopped() const { return stopped; }
    int32_t First() const { return first; }
    int32_t End() const { return end; }
    // For line First() + i: its new text, or null when no pair changed it,
    // and the number of hits replaced in it.
    const std::string* NewText(size_t i) const {
        return changed[i] ? &texts[changed[i] - 1] : nullptr;
    }
    int64_t Hits(size_t i) const { return hits[i]; }
    // The line item that holds line i's new text, made on the thread that
    // worked the block out (so that copying the texts is shared out too);
    // false when none could be made (no chunk to be had, or longer than a
    // line may be). Taking it passes it to the caller.
    bool TakeItem(size_t i, HugeCollection::Item& item) {
        if (!made[i]) return false;
        item = items[i];
        items[i] = nullptr;
        made[i] = 0;
        return true;
    }
    // Frees the items not taken.
    void DisposeItems() {
        for (size_t i = 0; i < made.size(); ++i) {
            if (made[i]) HugeStringCollection::FreeString(items[i]);
            items[i] = nullptr;
            made[i] = 0;
        }
    }

private:
    void MakeItems() {
        size_t room = 0; // bytes of the new texts still to be written
        for (size_t t = 0; t < used; ++t) room += texts[t].size();
        const auto size = static_cast<size_t>(end - first);
        for (size_t i = 0; i < size; ++i) {
            if (!changed[i]) continue;
            const std::string& text = texts[changed[i] - 1];
            if (text.size() <= static_cast<size_t>(LineStore::MaxLineLength) &&
                writer.Make(text, room, items[i]))
                made[i] = 1;
            room -= text.size();
        }
    }

    // Replaces every hit of pair in text into work; the number of hits.
    int64_t ReplaceIn(Pair& pair, std::string_view text) {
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
    }

    struct ChunkRun {
        int32_t first, end; // lines [first, end)
        const char* begin;  // the bytes of the lines and those between them
        const char* finish;
    };
    std::vector<Pair> pairs;
    std::vector<ChunkRun> runs;
    std::vector<uint8_t> inRun = std::vector<uint8_t>(BlockLines);
    // The bytes [begins, ends) of each line of a run; an empty line is an
    // empty range where the line before it ends.
    std::vector<const char*> begins = std::vector<const char*>(BlockLines);
    std::vector<const char*> ends = std::vector<const char*>(BlockLines);
    // The number (from 1) of the pair whose scan made the line's text, and
    // of the one whose scan left the line to be searched by itself.
    std::vector<int32_t> madeBy = std::vector<int32_t>(BlockLines);
    std::vector<int32_t> searchBy = std::vector<int32_t>(BlockLines);
    std::vector<size_t> changed = std::vector<size_t>(BlockLines); // 1 + index into texts, or 0
    std::vector<int64_t> hits = std::vector<int64_t>(BlockLines);
    std::vector<std::string> texts;
    std::string work;
    size_t used = 0; // texts in use
    int32_t first = 0;
    int32_t end = 0;
    bool stopped = false;
    LineChunkWriter writer;
    std::vector<HugeCollection::Item> items = std::vector<HugeCollection::Item>(BlockLines);
    std::vector<uint8_t> made = std::vector<uint8_t>(BlockLines);
};

// Whether the blocks may be worked out on several threads: plain pairs only
// (an expression may give up part way, which later blocks would have to
// know), few enough to give each thread searchers of its own, and a document
// of several blocks.
bool WorthThreads(const std::vector<Pair>& pairs, const SearchOptions& options,
                  const WorkerPool* pool, int32_t lineCount) {
    constexpr size_t MostPairs = 64;
    if (!pool || pool->Threads() < 2 || lineCount < 4 * BlockLines) return false;
    if (pairs.size() > MostPairs || options.utf8Charset || options.regularExpressions) return false;
    return std::none_of(pairs.begin(), pairs.end(),
                        [](const Pair& pair) { return pair.searcher->Regex(); });
}

// Without questions, over the whole document, forwards: every pair's run
// changes each line by itself, so running all pairs on one line after the
// other gives the same text as running each pair over the whole document,
// while every line is read and written at most once. With a pool the blocks
// are worked out in waves on its threads and put back in order on the
// caller's, so the text is the same for any number of threads. Returns false
// when no pair could be searched (each counts as "nothing found").
bool ReplaceLineByLine(TextEditor& editor, const ReplaceGroup& group, SearchOptions& options,
                       ReplaceRun& run, MultipleReplaceOutcome& outcome) {
    std::vector<Pair> pairs = MakePairs(group, options);
    if (pairs.empty()) return false;
    MemoryMeasureCache measureOnce;
    MemoryBudget budget;
    const LineStore& lines = *editor.Lines();
    int32_t lastChanged = -1;
    size_t longest = 0;
    int32_t longestLine = -1;
    const int32_t count = lines.LineCount();
    const bool threads = WorthThreads(pairs, options, run.pool, count);
    // The threads read lines while this one puts changed ones back: a packed
    // index is unpacked before they start, not by the first change.
    if (threads) editor.Lines()->Unpack();
    // With threads the blocks go in waves of BlocksPerThread per thread,
    // and two waves are under way at once: while the caller puts one back,
    // the threads work out the next, so neither waits for the other. The
    // texts of the two waves are what the threads keep.
    constexpr size_t BlocksPerThread = 4;
    const size_t perWave = threads ? BlocksPerThread * static_cast<size_t>(run.pool->Threads()) : 1;
    std::vector<std::unique_ptr<BlockReplacer>> replacers;
    replacers.push_back(std::make_unique<BlockReplacer>(std::move(pairs)));
    for (size_t k = 1; k < (threads ? 2 * perWave : 1); ++k)
        replacers.push_back(std::make_unique<BlockReplacer>(MakePairs(group, options)));
    // Progress goes by pairs over blocks, so that a group of very many
    // pairs over a short text can be cancelled too.
    const int64_t blocks = (count + BlockLines - 1) / BlockLines;
    const auto pairCount = static_cast<int64_t>(group.entries.size());
    auto keepGoing = [&](int32_t first, int32_t id) {
        if (!run.progress) return true;
        if (run.progress->Step((first / BlockLines) * pairCount + id, blocks * pairCount))
            return true;
        outcome.cancelled = true;
        return false;
    };
    std::atomic<bool> stop{false};
    const int32_t waveLines = static_cast<int32_t>(perWave) * BlockLines;
    // The wave from line `first` on, worked out by the replacers of set
    // (0 or 1) on the pool; the number of its blocks.
    std::unique_ptr<TaskGroup> waves[2];
    auto startWave = [&](size_t set, int32_t first) {
        waves[set] = std::make_unique<TaskGroup>(*run.pool);
        size_t k = 0;
        for (; k < perWave && first + static_cast<int32_t>(k) * BlockLines < count; ++k) {
            const int32_t from = first + static_cast<int32_t>(k) * BlockLines;
            BlockReplacer* replacer = replacers[set * perWave + k].get();
            waves[set]->Run([&lines, &stop, replacer, from, count] {
                replacer->Run(lines, from, std::min(count, from + BlockLines),
                              [&stop](int32_t) { return !stop.load(); });
            });
        }
        return k;
    };
    size_t waveBlocks[2] = {0, 0};
    if (threads) waveBlocks[0] = startWave(0, 0);
    size_t set = 0;
    for (int32_t first = 0;
         first < count && !run.lineTooLong && !run.outOfMemory && !outcome.cancelled;
         first += waveLines, set = threads ? set ^ 1 : 0) {
        if (first > 0 && !keepGoing(first, 0)) break;
        size_t wave = 1;
        if (!threads) {
            replacers[0]->Run(lines, first, std::min(count, first + BlockLines),
                              [&](int32_t id) { return keepGoing(first, id); });
        } else {
            // The caller waits in slices behind the progress, which hears
            // "Abbruch" and serves the events; the workers stop within a
            // block's pairs. The lines the workers read are not the ones
            // put back meanwhile, and no line moves.
            while (!waves[set]->WaitFor(std::chrono::milliseconds(50)))
                if (!keepGoing(first, 0)) stop = true;
            waves[set]->Wait();
            wave = waveBlocks[set];
            if (!stop && first + waveLines < count)
                waveBlocks[set ^ 1] = startWave(set ^ 1, first + waveLines);
        }
        for (size_t k = 0; k < wave && !run.lineTooLong && !run.outOfMemory; ++k) {
            BlockReplacer& block = *replacers[set * perWave + k];
            if (block.Stopped() || outcome.cancelled) {
                outcome.cancelled = true;
                break;
            }
            for (int32_t n = block.First(); n < block.End(); ++n) {
                const size_t i = static_cast<size_t>(n - block.First());
                const std::string* text = block.NewText(i);
                if (!text) continue;
                const std::string& current = *text;
                // The new line, and its entry in the undo record.
                constexpr int64_t EntryBytes = 16;
                if (!budget.Take(static_cast<int64_t>(current.size()) + EntryBytes)) {
                    run.outOfMemory = true;
                    break;
                }
                run.replaced += block.Hits(i);
                outcome.anyReplaced = true;
                HugeCollection::Item item = nullptr;
                bool put = current.size() <= static_cast<size_t>(LineStore::MaxLineLength);
                if (put && block.TakeItem(i, item))
                    put = editor.Editing().ReplaceLine(n, item, false);
                else if (put) // no chunk to be had: the line gets an allocation of its own
                    put =
                        editor.Editing().ReplaceInLine({n, 0}, lines.LineLength(n), current, false);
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
    }
    // A wave still under way (the run ended early) ends within its blocks.
    stop = true;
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
