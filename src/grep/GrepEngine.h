// The global search: collects the files that match the specifications in the
// search directories and searches each one, writing a file line and the hit
// lines of every file with hits into the result document, and the hit ranges
// into the hit store beside it.
//
// A file is a text file when it holds no zero byte and no line longer than
// 32000 bytes (the editor's loading rules, line ends as the loader takes
// them); it is read in chunks and searched line by line with the line
// numbers of the editor. Any other file is searched as bytes and each hit is
// reported with its offset and the bytes around it. Only one chunk of one
// file is in memory at a time.
//
// With the detection of UTF-8 files on (TextFileOptions::detectUtf8), a text
// file that the loader would open as UTF-8 is searched with the UTF-8 form
// of the text and the UTF-8 rules of case and words; its hit lines are
// shown in the ANSI set (ShownUtf8Line). The bytes are checked as they are
// read: while a file may still turn out either way, each chunk that holds
// bytes above ASCII is searched both ways and the reading the end decides
// is kept.
#pragma once

#include "grep/HitStore.h"
#include "settings/GrepSettings.h"
#include "text/LoadStatus.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarquel {

class GrepMonitor;
class Utf8BufferSearcher;
class LineStore;

enum GrepResultCode : int {
    GrepFoundSomething = 0,
    GrepOutOfMemory = -1,
    GrepNothingFound = -4, // files were searched, nothing found
    GrepNoFiles = -5,      // no file matched the specifications
};

struct [[nodiscard]] GrepOutcome {
    int code = GrepNoFiles;
    int32_t fileCount = 0; // files with a file line
    int32_t hitCount = 0;  // -1 without a search text or with "nur Dateinamen"
    bool cancelled = false;
    bool full = false; // the result passed 32000 lines and was ended
};

class GrepEngine {
public:
    static constexpr int32_t MaxResultLines = 32000;

    // fileOptions.crlfOnly: which bytes end the lines of a text file;
    // fileOptions.detectUtf8: whether text files may be read as UTF-8.
    GrepEngine(const GrepSettings& settings, GrepMonitor& monitor,
               const TextFileOptions& fileOptions = {});
    ~GrepEngine();
    GrepEngine(const GrepEngine&) = delete;
    GrepEngine& operator=(const GrepEngine&) = delete;

    // Runs the whole search into result (an empty store) and hits.
    GrepOutcome Run(LineStore& result, HitStore& hits);

    // The file's kind after a search: 1 text file with hits, 2 other file
    // with hits, 0 no hit, -1 out of memory, -2 not readable. Its lines are
    // in PendingLines()/PendingHits() (file line first).
    int SearchFile(const std::string& path);
    const std::vector<std::string>& PendingLines() const { return pendingLines; }
    const HitStore& PendingHits() const { return pendingHits; }

    // Bytes read per step (tests use small chunks to reach every border).
    void SetChunkSize(size_t bytes) { chunkSize = bytes < 64 ? 64 : bytes; }

private:
    int SearchText(int fd);
    int SearchBytes(const std::string& path, int fd, int64_t fileSize);
    // utf8: by the UTF-8 text into the UTF-8 reading's lines.
    bool AddTextHits(const char* line, size_t length, int64_t lineNumber, bool utf8);
    // The hit lines of a reading and its hits in this file.
    struct Reading {
        std::vector<std::string>& lines;
        HitStore& hits;
        int32_t& count;
    };
    Reading ReadingOf(bool utf8);
    void AddFileLine(char kindMark, const std::string& path);
    void Hit();

    const GrepSettings& settings;
    GrepMonitor& monitor;
    TextFileOptions fileOptions;
    std::string pattern;     // in the search's character set
    std::string utf8Pattern; // the text as UTF-8, for UTF-8 text files
    bool ansiUsable = true;  // the text has an ANSI form: it lacked no character
    bool utf8Files = false;  // text files may be read as UTF-8
    // The chunk scan of the UTF-8 reading, made once for all files.
    std::unique_ptr<Utf8BufferSearcher> utf8Prefilter;
    bool regex = false;
    size_t chunkSize = size_t(1) << 20;
    int32_t hitCount = 0;
    std::vector<std::string> pendingLines;
    HitStore pendingHits;
    // The UTF-8 reading of the file being searched, while it may be one.
    std::vector<std::string> utf8Lines;
    HitStore utf8Hits;
    int32_t fileHits[2] = {}; // of the ANSI and the UTF-8 reading
    std::string buffer;       // reused for every file
};

} // namespace tarquel
