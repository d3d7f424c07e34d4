#include "grep/GrepEngine.h"

#include "base/CodePage.h"
#include "base/RegexEngine.h"
#include "base/Utf8.h"
#include "base/WorkerPool.h"
#include "fs/FileReading.h"
#include "fs/FileSystem.h"
#include "grep/FileCollector.h"
#include "grep/GrepLines.h"
#include "grep/GrepMonitor.h"
#include "grep/LineCounter.h"
#include "search/BufferSearcher.h"
#include "search/FileSearcher.h"
#include "search/Utf8BufferSearcher.h"
#include "text/LineScanner.h"
#include "text/LineStore.h"
#include "text/LoadStatus.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>

namespace tarquel {
namespace {

constexpr size_t MaxLine = static_cast<size_t>(LineStore::MaxLineLength);

// Whether every byte is ASCII (eight bytes a step).
bool IsAscii(const char* data, size_t size) {
    // All words are ORed together and only the top bits are tested at the end, so one byte from
    // 0x80 up anywhere shows. The last up to seven bytes go into the lowest byte, which the mask
    // covers too. memcpy allows data at any alignment.
    uint64_t high = 0;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, data + i, 8);
        high |= word;
    }
    for (; i < size; ++i) high |= static_cast<unsigned char>(data[i]);
    return (high & 0x8080808080808080ULL) == 0;
}

bool FactsOf(const std::string& path, HitFileFacts& facts) {
    FileStat st;
    if (!Files().Stat(path, st)) return false;
    facts.size = st.size;
    std::time_t seconds = static_cast<std::time_t>(st.modifiedNs / 1000000000);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return false;
    facts.day = local.tm_mday;
    facts.month = local.tm_mon + 1;
    facts.year = local.tm_year + 1900;
    facts.hour = local.tm_hour;
    facts.minute = local.tm_min;
    facts.readOnly = !Files().IsWritable(path);
    return true;
}

} // namespace

GrepEngine::GrepEngine(const GrepSettings& s, GrepMonitor& m, const TextFileOptions& options)
    : settings(s), monitor(m), fileOptions(options) {
    pattern = settings.searchText;
    if (settings.dosCharset) AnsiToOem(pattern.data(), pattern.size());
    regex = settings.regularExpressions && InstalledRegexEngine() != nullptr;
    // A typed text stands for the search text while its ANSI form is that text.
    size_t lacking = 0;
    const std::string& typed = settings.typedSearchText;
    if (!typed.empty() && Utf8ToCodePage(typed, false, lacking) == settings.searchText) {
        utf8Pattern = typed;
        ansiUsable = lacking == 0;
    } else {
        utf8Pattern = AnsiToUtf8(settings.searchText);
    }
    utf8Files = fileOptions.detectUtf8 && !utf8Pattern.empty();
    ansiPrefilter = std::make_unique<BufferSearcher>(
        pattern, settings.matchCase, false, settings.dosCharset, settings.wholeWords, false);
    if (utf8Files)
        utf8Prefilter = std::make_unique<Utf8BufferSearcher>(utf8Pattern, settings.matchCase, false,
                                                             settings.wholeWords);
}

GrepEngine::~GrepEngine() = default;

void GrepEngine::Hit() {
    ++hitCount;
    monitor.HitFound();
}

void GrepEngine::AddFileLine(char kindMark, const std::string& path) {
    HitFileFacts facts;
    bool withFacts = settings.extraFileInfo && FactsOf(path, facts);
    std::string shown = ShownName(path);
    pendingRealName = shown == path ? std::string() : path;
    pendingLines.insert(pendingLines.begin(),
                        FileLine(kindMark, shown, withFacts ? &facts : nullptr));
    pendingHits.insert(pendingHits.begin(), std::vector<HitRange>());
}

GrepOutcome GrepEngine::Run(LineStore& into, HitStore& intoHits, WorkerPool& pool) {
    {
        std::lock_guard<std::mutex> hold(mergeLock);
        if (givenUp) {
            merged.cancelled = true;
            return merged;
        }
        result = &into;
        resultHits = &intoHits;
        nextMerge = 0;
        abandoned = false;
        merged = GrepOutcome{};
        mergedHits = 0;
        stop = false;
    }
    taken = 0;
    mergedUpTo = 0;
    unmergedLines = 0;
    searchedCount = 0;
    hitCount = 0;
    FileCollector collector(monitor);
    // The walk lists each folder's files at once, so the search of the first
    // files overlaps the walk through the rest; the threads read the
    // folders too, whenever few files wait to be taken.
    collector.OnFolderRead([this] { WakeSleepers(); });
    walk = &collector;
    listed = &collector.Listed();
    const size_t threads = std::max(1u, pool.Threads());
    {
        // Every file a thread may take lies within FilesAhead per thread of
        // the merge: a ring of that many places holds them all.
        std::lock_guard<std::mutex> hold(mergeLock);
        ringSize = FilesAhead * threads + FilesPerTake;
        ring = std::make_unique<Taken[]>(ringSize);
    }
    collector.Begin(settings.searchDirectories, settings.fileSpecs, settings.subdirectories);
    // Thread 0 is this engine; the others get engines of their own (their
    // buffers and pending lines), made with the same settings.
    std::vector<std::unique_ptr<GrepEngine>> engines;
    for (size_t t = 1; t < threads; ++t) {
        engines.push_back(std::make_unique<GrepEngine>(settings, monitor, fileOptions));
        engines.back()->chunkSize = chunkSize;
    }
    pool.ForEach(threads,
                 [&](size_t t) { SearchListed(t == 0 ? *this : *engines[t - 1], threads); });
    const bool cancelled = collector.Stopped();
    std::lock_guard<std::mutex> hold(mergeLock);
    // Every thread has ended: nothing fills the ring any more.
    ring.reset();
    ringSize = 0;
    walk = nullptr;
    listed = nullptr;
    if (cancelled) merged.cancelled = true;
    if (abandoned) return merged;
    abandoned = true; // the result is the caller's from now on
    if (collector.Listed().Empty()) {
        merged.code = GrepNoFiles;
        return merged;
    }
    // Folders that could not be read are reported like unreadable files.
    try {
        for (const std::string& folder : collector.Unreadable()) {
            if (merged.full || merged.code == GrepOutOfMemory) break;
            if (!AppendUnreadable(folder)) break;
            ++merged.fileCount; // counted as the files are
        }
    } catch (const std::bad_alloc&) {
        merged.code = GrepOutOfMemory;
    }
    return Finished(merged);
}

void GrepEngine::WakeSleepers() {
    if (sleepers.load() == 0) return;
    std::lock_guard<std::mutex> hold(sleepLock);
    wake.notify_all();
}

void GrepEngine::SearchListed(GrepEngine& engine, size_t threads) {
    const size_t ahead = FilesAhead * threads;
    const int64_t linesAhead = static_cast<int64_t>(LinesAhead * threads);
    // Not too far ahead of the merge: the memory of a thread stays within
    // its budget.
    auto room = [&](size_t first) {
        return first < mergedUpTo.load() + ahead && unmergedLines.load() < linesAhead;
    };
    // What a thread may do now. The walk's end is looked at before the
    // list, so a finished walk's list is seen whole.
    enum Next { Wait, Take, ReadFolder, End };
    auto next = [&](size_t& first, size_t& count) {
        if (stop) return End;
        const bool walkDone = walk->Finished();
        count = listed->Count();
        first = taken.load();
        const size_t waiting = first < count ? count - first : 0;
        if (!walkDone && waiting < WalkAhead * threads && walk->FoldersWaiting()) return ReadFolder;
        if (waiting > 0 && room(first)) return Take;
        if (waiting == 0 && walkDone) return End;
        return Wait;
    };
    try {
        for (;;) {
            size_t first = 0;
            size_t count = 0;
            Next now = next(first, count);
            if (now == End) return;
            if (now == ReadFolder) {
                // Its files and subfolders wake the threads that wait.
                if (walk->ReadOne()) continue;
                // Another thread took the folder: take files, or wait.
                if (first < count && room(first)) now = Take;
            }
            if (now == Take) {
                // While many files wait, a few at once; else one.
                const size_t take =
                    std::clamp<size_t>((count - first) / (2 * threads), 1, FilesPerTake);
                if (taken.compare_exchange_strong(first, first + take))
                    SearchTaken(engine, first, take, count);
                continue;
            }
            // Waiting for the walk or for the merge; the monitor is asked
            // now and then.
            std::unique_lock<std::mutex> hold(sleepLock);
            ++sleepers;
            // Whatever changes from now on wakes this thread.
            if (next(first, count) == Wait &&
                wake.wait_for(hold, std::chrono::milliseconds(20)) == std::cv_status::timeout &&
                !monitor.KeepGoing()) {
                stop = true;
                wake.notify_all();
            }
            --sleepers;
        }
    } catch (const std::bad_alloc&) {
        {
            std::lock_guard<std::mutex> hold(mergeLock);
            merged.code = GrepOutOfMemory;
            stop = true;
        }
        WakeSleepers();
    }
}

void GrepEngine::SearchTaken(GrepEngine& engine, size_t first, size_t count, size_t listedNow) {
    const bool counted = !settings.searchText.empty();
    std::vector<FileResult> files;
    files.reserve(count);
    int64_t lines = 0;
    int64_t searched = 0;
    for (size_t i = first; i < first + count; ++i) {
        FileResult file;
        if (stop || !monitor.KeepGoing())
            file.kind = -3;
        else
            file = engine.Scan((*listed)[i]);
        lines += static_cast<int64_t>(file.lines.size());
        const bool stopped = file.kind == -3;
        files.push_back(std::move(file));
        if (stopped) break;
        ++searched;
    }
    unmergedLines += lines;
    if (counted && searched > 0)
        monitor.FilesSearched(searchedCount += searched, static_cast<int64_t>(listedNow));
    Taken& place = ring[first % ringSize];
    place.files = std::move(files);
    place.count = count;
    place.filled.store(true);
    MergeOrLeave();
}

void GrepEngine::MergeOrLeave() {
    for (;;) {
        // Whoever merges also merges what others filled meanwhile; a thread
        // that filled a place just as the merging one finished sees the
        // place still waiting below and merges it itself.
        if (merging.exchange(true)) return;
        {
            std::lock_guard<std::mutex> hold(mergeLock);
            MergeReady();
        }
        merging.store(false);
        // Room was made, or the search is to stop.
        WakeSleepers();
        if (!ring[mergedUpTo.load() % ringSize].filled.load()) return;
    }
}

GrepOutcome GrepEngine::Finished(GrepOutcome outcome) {
    if (outcome.code == GrepOutOfMemory && result->LineCount() == 0) return outcome;
    outcome.code = result->LineCount() == 0 ? GrepNothingFound : GrepFoundSomething;
    outcome.hitCount = settings.searchText.empty() || settings.namesOnly
                           ? -1
                           : static_cast<int32_t>(std::min<int64_t>(mergedHits, INT32_MAX));
    return outcome;
}

GrepOutcome GrepEngine::Abandon() {
    stop = true;
    std::lock_guard<std::mutex> hold(mergeLock);
    stop = true;
    givenUp = true;
    if (!result) { // Run has not begun: it never will
        merged.cancelled = true;
        return merged;
    }
    if (abandoned) return merged.code == GrepNoFiles ? merged : Finished(merged);
    abandoned = true;
    merged.cancelled = true;
    // The file the merge waits for is still being read: it is skipped.
    std::string stuck;
    if (listed && nextMerge < taken.load() && nextMerge < listed->Count())
        stuck = (*listed)[nextMerge];
    if (!stuck.empty() && !merged.full) {
        try {
            if (AppendUnreadable(stuck)) ++merged.fileCount;
        } catch (const std::bad_alloc&) {
        }
    }
    return Finished(merged);
}

bool GrepEngine::AppendUnreadable(const std::string& path) {
    std::string shown = ShownName(path);
    return Append({FileLine('*', shown, nullptr), std::string(AccessLine)}, HitStore(2),
                  shown == path ? std::string() : path);
}

bool GrepEngine::Append(const std::vector<std::string>& lines, const HitStore& ranges,
                        const std::string& realName) {
    const int32_t first = result->LineCount();
    if (!realName.empty() && realNames && !lines.empty()) (*realNames)[first] = realName;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view text = lines[i];
        if (text.size() > MaxLine) text = text.substr(0, MaxLine);
        if (!result->AppendLine(text)) {
            merged.code = GrepOutOfMemory;
            return false;
        }
        resultHits->push_back(ranges[i]);
    }
    return true;
}

void GrepEngine::MergeReady() {
    while (ringSize > 0) {
        Taken& place = ring[nextMerge % ringSize];
        if (!place.filled.load()) break;
        std::vector<FileResult> files = std::move(place.files);
        nextMerge += place.count;
        place.files.clear();
        place.filled.store(false);
        for (FileResult& file : files) {
            unmergedLines -= static_cast<int64_t>(file.lines.size());
            if (abandoned || stop) continue;
            if (file.kind == -3) { // stopped within the file
                merged.cancelled = true;
                stop = true;
                continue;
            }
            if (file.kind == -1) {
                merged.code = GrepOutOfMemory;
                stop = true;
                continue;
            }
            mergedHits += file.hits;
            if (file.kind == 0) continue;
            ++merged.fileCount;
            if (!Append(file.lines, file.ranges, file.realName)) {
                stop = true;
                continue;
            }
            if (result->LineCount() > MaxResultLines) {
                merged.full = true;
                stop = true;
            }
        }
    }
    mergedUpTo = nextMerge;
}

GrepEngine::FileResult GrepEngine::Scan(const std::string& path) {
    FileResult file;
    pendingLines.clear();
    pendingHits.clear();
    pendingRealName.clear();
    const int32_t before = hitCount;
    if (settings.searchText.empty()) {
        AddFileLine('*', path);
        file.kind = 3;
    } else {
        file.kind = SearchFile(path);
    }
    file.hits = hitCount - before;
    file.lines.swap(pendingLines);
    file.ranges.swap(pendingHits);
    file.realName.swap(pendingRealName);
    return file;
}

int GrepEngine::SearchFile(const std::string& path) {
    pendingLines.clear();
    pendingHits.clear();
    // Not blocking: a file whose read would wait (a kernel message file, a
    // device) fails at once and is reported as unreadable.
    int fd = Files().Open(path, OpenRead | OpenNonBlocking);
    if (fd < 0) {
        AddFileLine('*', path);
        pendingLines.emplace_back(AccessLine);
        pendingHits.emplace_back();
        return -2;
    }
    FileCloser closer(fd);
    int kind = SearchText(fd);
    if (kind == 3) { // not a text file: search its bytes
        pendingLines.clear();
        pendingHits.clear();
        FileStat st;
        kind = Files().StatOf(fd, st) ? SearchBytes(path, fd, st.size) : -2;
    }
    if (kind == -3) {
        pendingLines.clear();
        pendingHits.clear();
        return -3;
    }
    if (kind == -2) {
        pendingLines.clear();
        pendingHits.clear();
        AddFileLine('*', path);
        pendingLines.emplace_back(AccessLine);
        pendingHits.emplace_back();
        return -2;
    }
    if (kind == 1 || kind == 2) AddFileLine(kind == 1 ? '-' : '+', path);
    return kind;
}

// The members are references, so writing through a Reading changes the engine's own lists and
// counter. Index 0 of fileHits belongs to the ANSI reading, index 1 to the UTF-8 one.
GrepEngine::Reading GrepEngine::ReadingOf(bool utf8) {
    return utf8 ? Reading{utf8Lines, utf8Hits, fileHits[1]}
                : Reading{pendingLines, pendingHits, fileHits[0]};
}

// Returns false when the line has no hit. Hits go into the counter of the chosen reading and not
// into hitCount, since that reading may still be discarded.
bool GrepEngine::AddTextHits(const char* line, size_t length, int64_t lineNumber, bool utf8) {
    Reading reading = ReadingOf(utf8);
    auto collect = [&](BufferSearcher& searcher) {
        if (!searcher.SetText(line, length)) return false;
        // With names only, one count is enough to mark the file, so no line is built.
        if (settings.namesOnly) {
            ++reading.count;
            return true;
        }
        std::string text = TextHitPrefix(lineNumber);
        const int32_t prefix = static_cast<int32_t>(text.size());
        // A UTF-8 line is shown in the ANSI set: its hits by shown columns.
        std::vector<int32_t> columns;
        if (utf8) {
            text += ShownUtf8Line(std::string_view(line, length), &columns);
        } else {
            text.append(line, length);
        }
        auto shown = [&](int64_t byte) {
            // Ranges are half-open and count from the start of the shown line, prefix included.
            // MatchStart counts from 1: with a 7-byte prefix, a hit on bytes 2 to 3 of an ANSI
            // line gives 8 and 10.
            return prefix +
                   (utf8 ? columns[static_cast<size_t>(byte)] : static_cast<int32_t>(byte));
        };
        std::vector<HitRange> ranges;
        do {
            ++reading.count;
            // Hits beyond the range limit are still counted; they only get no range.
            if (ranges.size() < MaxHitRangesPerLine)
                ranges.push_back({shown(searcher.MatchStart() - 1), shown(searcher.MatchEnd())});
        } while (searcher.FindNextInBuffer());
        reading.lines.push_back(std::move(text));
        reading.hits.push_back(std::move(ranges));
        return true;
    };
    if (!utf8) {
        // One searcher per hit line is cheap: lines with hits are rare.
        BufferSearcher searcher(pattern, settings.matchCase, false, settings.dosCharset,
                                settings.wholeWords, regex);
        return collect(searcher);
    }
    std::unique_ptr<BufferSearcher> searcher =
        MakeUtf8Searcher(utf8Pattern, settings.matchCase, false, settings.wholeWords, regex);
    return collect(*searcher);
}

// 1: hits, 0: none, -2: a read failed, -3: stopped, 3: not a text file.
int GrepEngine::SearchText(int fd) {
    utf8Lines.clear();
    utf8Hits.clear();
    fileHits[0] = fileHits[1] = 0;
    BufferSearcher& prefilter = *ansiPrefilter;
    const bool ansiReady = ansiUsable && prefilter.Status() == SearcherReady;
    const bool utf8Ready = utf8Prefilter && utf8Prefilter->Status() == SearcherReady;
    // Without a text nothing is found; a text that only UTF-8 can hold still
    // needs the file read, as a file that is no text file is searched for
    // its bytes.
    if (prefilter.Status() != SearcherReady) return 0;
    buffer.resize(chunkSize + MaxLine + 2);
    if (!regex && ansiUsable) {
        // Almost every file holds no hit: a first pass only looks for the
        // text in the raw bytes, counting and checking nothing, and only a
        // file in which it occurs is read again line by line. A file without
        // it has no hit as text nor as bytes (the byte search looks for the
        // same bytes). Chunks overlap by the most bytes a hit of the text
        // can take (four per character of its UTF-8 form, folded) and a byte
        // of context, so no hit is lost at a border.
        const size_t overlap = 4 * std::max(pattern.size(), utf8Pattern.size()) + 2;
        size_t kept = 0;
        bool occurs = false;
        for (;;) {
            if (!monitor.KeepGoing()) return -3;
            const int64_t got = ReadFully(fd, buffer.data() + kept, chunkSize);
            if (got < 0) return -2;
            const size_t size = kept + static_cast<size_t>(got);
            occurs = (ansiReady && prefilter.SetText(buffer.data(), size) != nullptr) ||
                     (utf8Ready && utf8Prefilter->SetText(buffer.data(), size) != nullptr);
            if (occurs || static_cast<size_t>(got) < chunkSize) break;
            kept = std::min(overlap, size);
            std::memmove(buffer.data(), buffer.data() + size - kept, kept);
        }
        if (!occurs) return 0;
        if (Files().Seek(fd, 0, SEEK_SET) != 0) return -2;
    }
    // How the bytes are read: known from the start without the detection,
    // else open until a byte breaks UTF-8 or the end shows what the file is.
    enum class Read { Open, Ansi, Utf8 } reading = utf8Files ? Read::Open : Read::Ansi;
    Utf8Validator validator;
    const bool crlfOnly = fileOptions.crlfOnly;
    size_t carry = 0;
    int64_t lineNumber = 0; // lines before the current chunk
    std::vector<std::pair<size_t, size_t>> lines;
    // The hits of the reading that the file turned out to be.
    auto finish = [&] {
        const bool utf8 = reading == Read::Utf8;
        if (utf8) {
            pendingLines.swap(utf8Lines);
            pendingHits.swap(utf8Hits);
        }
        utf8Lines.clear();
        utf8Hits.clear();
        const int32_t count = fileHits[utf8 ? 1 : 0];
        for (int32_t i = 0; i < count; ++i) Hit();
        return count > 0 ? 1 : 0;
    };
    // Whether the decided reading has all the hits it needs.
    auto done = [&] {
        if (reading == Read::Open) return false;
        Reading r = ReadingOf(reading == Read::Utf8);
        return (settings.namesOnly && r.count > 0) ||
               static_cast<int32_t>(r.lines.size()) > MaxResultLines;
    };
    auto wants = [&](bool utf8) {
        Reading r = ReadingOf(utf8);
        return !(settings.namesOnly && r.count > 0) &&
               static_cast<int32_t>(r.lines.size()) <= MaxResultLines;
    };
    for (;;) {
        if (!monitor.KeepGoing()) return -3;
        int64_t got = ReadFully(fd, buffer.data() + carry, chunkSize);
        if (got < 0) return -2;
        const bool atEnd = static_cast<size_t>(got) < chunkSize;
        const size_t size = carry + static_cast<size_t>(got);
        if (reading == Read::Open) {
            validator.Feed(buffer.data() + carry, static_cast<size_t>(got));
            if (atEnd) validator.Finish();
            if (!validator.Valid()) {
                reading = Read::Ansi;
                utf8Lines.clear();
                utf8Hits.clear();
                fileHits[1] = 0;
            } else if (atEnd) {
                reading = validator.Detects() ? Read::Utf8 : Read::Ansi;
            }
        }
        // ASCII reads the same either way: while the file is open, a plain
        // search of such a chunk runs once and counts for both readings.
        const bool shared = reading == Read::Open && !regex && IsAscii(buffer.data(), size);
        const bool doAnsi = ansiReady && reading != Read::Utf8 && wants(false);
        const bool doUtf8 = utf8Ready && !shared && reading != Read::Ansi && wants(true);
        // Most chunks hold no hit at all: one scan of the raw bytes decides,
        // and then only the lines are counted. Plain patterns never hold a
        // line end, so a line's hit is a hit of the chunk; expressions
        // (anchors) are always run per line.
        const bool ansiCandidate =
            doAnsi && (regex || prefilter.SetText(buffer.data(), size) != nullptr);
        const bool utf8Candidate =
            doUtf8 && (regex || utf8Prefilter->SetText(buffer.data(), size) != nullptr);
        const bool candidate = ansiCandidate || utf8Candidate;
        lines.clear();
        size_t remainder = 0;
        size_t counted = 0;
        int scan =
            candidate
                ? ScanLines(buffer.data(), size, crlfOnly, atEnd, MaxLine, remainder,
                            [&](const char* start, size_t length) {
                                lines.emplace_back(static_cast<size_t>(start - buffer.data()),
                                                   length);
                                return 0;
                            })
                : CountLines(buffer.data(), size, crlfOnly, atEnd, MaxLine, remainder, counted);
        if (scan != SplitOk) return 3;
        if (atEnd && remainder < size) {
            lines.emplace_back(remainder, size - remainder);
            ++counted;
        }
        if (candidate) {
            const auto ansiBefore = static_cast<std::ptrdiff_t>(pendingLines.size());
            const int32_t countBefore = fileHits[0];
            for (size_t i = 0; i < lines.size(); ++i) {
                const char* line = buffer.data() + lines[i].first;
                const int64_t number = lineNumber + static_cast<int64_t>(i) + 1;
                if (ansiCandidate && wants(false))
                    AddTextHits(line, lines[i].second, number, false);
                if (utf8Candidate && wants(true)) AddTextHits(line, lines[i].second, number, true);
                if (done()) return finish();
            }
            if (shared && utf8Ready) {
                // The ASCII lines are shown alike in both readings.
                utf8Lines.insert(utf8Lines.end(), pendingLines.begin() + ansiBefore,
                                 pendingLines.end());
                utf8Hits.insert(utf8Hits.end(), pendingHits.begin() + ansiBefore,
                                pendingHits.end());
                fileHits[1] += fileHits[0] - countBefore;
            }
            counted = lines.size();
        }
        lineNumber += static_cast<int64_t>(counted);
        if (atEnd) break;
        carry = size - remainder;
        std::memmove(buffer.data(), buffer.data() + remainder, carry);
    }
    return finish();
}

// 2: hits, 0: none, -1: no memory, -2: the file cannot be read, -3: stopped.
int GrepEngine::SearchBytes(const std::string& path, int fd, int64_t fileSize) {
    // A text that the ANSI set cannot hold is looked for by its UTF-8 bytes.
    const std::string& bytes = ansiUsable ? pattern : utf8Pattern;
    // The file is searched in windows of a few chunks, so that "Abbruch" is
    // seen within a large file; a hit that starts in a window is found
    // there whole, and the next window goes on behind it.
    // A small file gets a chunk of its own size: no large buffer to fault in.
    const size_t chunk = std::max<size_t>(
        64, std::min<size_t>(chunkSize, static_cast<size_t>(std::max<int64_t>(fileSize, 0)) + 1));
    const int64_t window = static_cast<int64_t>(chunk) * 16;
    bool any = false;
    int64_t resume = 0; // behind the last hit: hits never overlap
    for (int64_t base = 0; base < fileSize; base += window) {
        if (!monitor.KeepGoing()) return -3;
        if (resume >= base + window) continue;
        FileSearcher searcher(path, bytes, base + window, settings.matchCase, false,
                              settings.dosCharset && ansiUsable, settings.wholeWords, regex, chunk);
        if (searcher.Status() == SearcherFileNotOpened) return -2;
        if (searcher.Status() == SearcherNoMemory) return -1;
        if (searcher.Status() != SearcherReady) return 0;
        int64_t length = 0;
        for (int64_t offset = searcher.FindNextInFile(std::max(base, resume), length); offset >= 0;
             offset = searcher.FindNextInFile(-1, length)) {
            Hit();
            any = true;
            resume = offset + std::max<int64_t>(1, length);
            if (settings.namesOnly) return 2;
            SnippetSpan span = SnippetFor(offset, static_cast<int64_t>(bytes.size()), fileSize);
            std::string snippet(static_cast<size_t>(span.length), ' ');
            int64_t read = ReadFully(fd, snippet.data(), snippet.size(), span.start);
            if (read < 0) return -2;
            snippet.resize(static_cast<size_t>(read));
            CleanSnippet(snippet);
            std::string text = ByteHitPrefix(offset);
            const int32_t start =
                static_cast<int32_t>(text.size() + static_cast<size_t>(offset - span.start));
            text += snippet;
            int32_t end = std::min<int32_t>(start + static_cast<int32_t>(length),
                                            static_cast<int32_t>(text.size()));
            pendingLines.push_back(std::move(text));
            pendingHits.push_back({{start, end}});
            if (static_cast<int32_t>(pendingLines.size()) > MaxResultLines) return 2;
        }
    }
    return any ? 2 : 0;
}

} // namespace tarquel
