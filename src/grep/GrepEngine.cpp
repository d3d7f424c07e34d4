#include "grep/GrepEngine.h"

#include "base/CodePage.h"
#include "base/RegexEngine.h"
#include "fs/FileReading.h"
#include "fs/FileSystem.h"
#include "grep/FileCollector.h"
#include "grep/GrepLines.h"
#include "grep/GrepMonitor.h"
#include "grep/LineCounter.h"
#include "search/BufferSearcher.h"
#include "search/FileSearcher.h"
#include "text/LineScanner.h"
#include "text/LineStore.h"
#include "text/LoadStatus.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <new>

namespace tarquel {
namespace {

constexpr size_t MaxLine = static_cast<size_t>(LineStore::MaxLineLength);

bool FactsOf(const std::string& path, FileFacts& facts) {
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
}

void GrepEngine::Hit() {
    ++hitCount;
    monitor.HitFound();
}

void GrepEngine::AddFileLine(char kindMark, const std::string& path) {
    FileFacts facts;
    bool withFacts = settings.extraFileInfo && FactsOf(path, facts);
    pendingLines.insert(pendingLines.begin(),
                        FileLine(kindMark, path, withFacts ? &facts : nullptr));
    pendingHits.insert(pendingHits.begin(), std::vector<HitRange>());
}

GrepOutcome GrepEngine::Run(LineStore& result, HitStore& hits) {
    GrepOutcome outcome;
    hitCount = 0;
    FileCollector collector(monitor);
    for (const std::string& directory : settings.searchDirectories) {
        if (!collector.Collect(directory, settings.fileSpecs, settings.subdirectories)) {
            outcome.cancelled = true;
            break;
        }
    }
    const std::vector<std::string>& files = collector.Listed();
    if (files.empty()) {
        outcome.code = GrepNoFiles;
        return outcome;
    }
    auto append = [&](const std::vector<std::string>& lines, const HitStore& ranges) {
        for (size_t i = 0; i < lines.size(); ++i) {
            std::string_view text = lines[i];
            if (text.size() > MaxLine) text = text.substr(0, MaxLine);
            if (!result.AppendLine(text)) return false;
            hits.push_back(ranges[i]);
        }
        return true;
    };
    try {
        int64_t searched = 0;
        for (const std::string& path : files) {
            if (outcome.cancelled || !monitor.KeepGoing()) {
                outcome.cancelled = true;
                break;
            }
            pendingLines.clear();
            pendingHits.clear();
            int kind = 3;
            if (!settings.searchText.empty()) {
                kind = SearchFile(path);
                monitor.FilesSearched(++searched, static_cast<int64_t>(files.size()));
            } else {
                AddFileLine('*', path);
            }
            if (kind == -1) {
                outcome.code = GrepOutOfMemory;
                break;
            }
            if (kind == 0) continue;
            ++outcome.fileCount;
            if (!append(pendingLines, pendingHits)) {
                outcome.code = GrepOutOfMemory;
                break;
            }
            if (result.LineCount() > MaxResultLines) {
                outcome.full = true;
                break;
            }
        }
        // Folders that could not be read are reported like unreadable files.
        for (const std::string& folder : collector.Unreadable()) {
            if (outcome.full) break;
            pendingLines = {FileLine('*', folder, nullptr), std::string(AccessLine)};
            pendingHits.assign(2, std::vector<HitRange>());
            if (!append(pendingLines, pendingHits)) break;
        }
    } catch (const std::bad_alloc&) {
        outcome.code = GrepOutOfMemory;
    }
    pendingLines.clear();
    pendingHits.clear();
    if (outcome.code == GrepOutOfMemory && result.LineCount() == 0) return outcome;
    outcome.code = result.LineCount() == 0 ? GrepNothingFound : GrepFoundSomething;
    outcome.hitCount = settings.searchText.empty() || settings.namesOnly ? -1 : hitCount;
    return outcome;
}

int GrepEngine::SearchFile(const std::string& path) {
    pendingLines.clear();
    pendingHits.clear();
    int fd = Files().Open(path, OpenRead);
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

bool GrepEngine::AddTextHits(const char* line, size_t length, int64_t lineNumber) {
    // One searcher per hit line is cheap: lines with hits are rare.
    BufferSearcher searcher(pattern, settings.matchCase, false, settings.dosCharset,
                            settings.wholeWords, regex);
    if (!searcher.SetText(line, length)) return false;
    if (settings.namesOnly) {
        Hit();
        return true;
    }
    std::string text = TextHitPrefix(lineNumber);
    const int32_t prefix = static_cast<int32_t>(text.size());
    text.append(line, length);
    std::vector<HitRange> ranges;
    do {
        Hit();
        if (ranges.size() < MaxHitRangesPerLine) {
            ranges.push_back({prefix + static_cast<int32_t>(searcher.MatchStart() - 1),
                              prefix + static_cast<int32_t>(searcher.MatchEnd())});
        }
    } while (searcher.FindNextInBuffer());
    pendingLines.push_back(std::move(text));
    pendingHits.push_back(std::move(ranges));
    return true;
}

// 1: hits, 0: none, -2: a read failed, 3: not a text file.
int GrepEngine::SearchText(int fd) {
    BufferSearcher prefilter(pattern, settings.matchCase, false, settings.dosCharset,
                             settings.wholeWords, false);
    if (prefilter.Status() != SearcherReady) return 0;
    const bool crlfOnly = fileOptions.crlfOnly;
    buffer.resize(chunkSize + MaxLine + 2);
    size_t carry = 0;
    int64_t lineNumber = 0; // lines before the current chunk
    bool any = false;
    std::vector<std::pair<size_t, size_t>> lines;
    for (;;) {
        int64_t got = ReadFully(fd, buffer.data() + carry, chunkSize);
        if (got < 0) return -2;
        const bool atEnd = static_cast<size_t>(got) < chunkSize;
        const size_t size = carry + static_cast<size_t>(got);
        // Most chunks hold no hit at all: one scan of the raw bytes decides,
        // and then only the lines are counted. Plain patterns never hold a
        // line end, so a line's hit is a hit of the chunk; expressions
        // (anchors) are always run per line.
        const bool candidate = regex || prefilter.SetText(buffer.data(), size) != nullptr;
        lines.clear();
        size_t remainder = 0;
        size_t counted = 0;
        int scan =
            candidate ? ScanLines(buffer.data(), size, crlfOnly, atEnd, MaxLine, remainder,
                                  [&](const char* start, size_t length) {
                                      lines.emplace_back(static_cast<size_t>(start - buffer.data()),
                                                         length);
                                      return 0;
                                  })
                      : ScanLines(buffer.data(), size, crlfOnly, atEnd, MaxLine, remainder,
                                  [&](const char*, size_t) {
                                      ++counted;
                                      return 0;
                                  });
        if (scan != SplitOk) return 3;
        if (atEnd && remainder < size) {
            lines.emplace_back(remainder, size - remainder);
            ++counted;
        }
        if (candidate) {
            for (size_t i = 0; i < lines.size(); ++i) {
                if (!AddTextHits(buffer.data() + lines[i].first, lines[i].second,
                                 lineNumber + static_cast<int64_t>(i) + 1))
                    continue;
                any = true;
                if (settings.namesOnly) return 1;
                if (static_cast<int32_t>(pendingLines.size()) > MaxResultLines) return 1;
            }
            counted = lines.size();
        }
        lineNumber += static_cast<int64_t>(counted);
        if (atEnd) break;
        carry = size - remainder;
        std::memmove(buffer.data(), buffer.data() + remainder, carry);
    }
    return any ? 1 : 0;
}

// 2: hits, 0: none, -1: no memory, -2: the file cannot be read.
int GrepEngine::SearchBytes(const std::string& path, int fd, int64_t fileSize) {
    FileSearcher searcher(path, pattern, -1, settings.matchCase, false, settings.dosCharset,
                          settings.wholeWords, regex, std::max<size_t>(chunkSize, 64));
    if (searcher.Status() == SearcherFileNotOpened) return -2;
    if (searcher.Status() == SearcherNoMemory) return -1;
    if (searcher.Status() != SearcherReady) return 0;
    bool any = false;
    int64_t length = 0;
    for (int64_t offset = searcher.FindNextInFile(0, length); offset >= 0;
         offset = searcher.FindNextInFile(-1, length)) {
        Hit();
        any = true;
        if (settings.namesOnly) return 2;
        SnippetSpan span = SnippetFor(offset, static_cast<int64_t>(pattern.size()), fileSize);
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
    return any ? 2 : 0;
}

} // namespace tarquel
