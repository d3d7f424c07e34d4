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
//
// Folders are read and files searched in parallel on the threads of a
// WorkerPool, and the results merged in the order of the file list, so
// the result is that of a search on one thread: the same lines, the same
// line numbers, the same end after the file that passes 32000 lines. Memory
// beside the result is fixed per thread: one read buffer (the chunk size,
// 64 KiB, small enough to stay in the cache it is copied into, plus the
// longest line), one byte-search chunk of at most the
// same size, and what waits for the merge - at most FilesAhead files and
// LinesAhead result lines per thread (a thread takes no new file beyond
// that until the merge has moved on).
#pragma once

#include "grep/FileList.h"
#include "grep/GrepLines.h"
#include "grep/HitStore.h"
#include "settings/GrepSettings.h"
#include "text/LoadStatus.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tarquel {

class GrepMonitor;
class BufferSearcher;
class Utf8BufferSearcher;
class FileCollector;
class LineStore;
class WorkerPool;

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
    // What a thread may search ahead of the merge: files and result lines
    // (a file waiting holds its path and its result lines).
    static constexpr size_t FilesAhead = 1024;
    static constexpr size_t LinesAhead = 8192;
    // Fewer listed files than this per thread waiting to be taken: a thread
    // reads a folder before it takes a file.
    static constexpr size_t WalkAhead = 4;
    // The most files a thread takes from the list at once: while many wait,
    // a thread takes a few, so the threads meet less often at the list and
    // the merge; near the end of the list one at a time, so no thread is
    // left with a long tail.
    static constexpr size_t FilesPerTake = 8;

    // fileOptions.crlfOnly: which bytes end the lines of a text file;
    // fileOptions.detectUtf8: whether text files may be read as UTF-8.
    GrepEngine(const GrepSettings& settings, GrepMonitor& monitor,
               const TextFileOptions& fileOptions = {});
    ~GrepEngine();
    GrepEngine(const GrepEngine&) = delete;
    GrepEngine& operator=(const GrepEngine&) = delete;

    // Runs the whole search into result (an empty store) and hits, on the
    // calling thread and the pool's workers. The monitor is called from all
    // of them; its KeepGoing is asked before every file and chunk.
    GrepOutcome Run(LineStore& result, HitStore& hits, WorkerPool& pool);

    // From another thread while Run runs (after "Abbruch", when a read
    // blocks): nothing more goes into the result, which from now on holds
    // what was merged, and a file still being read gets its file line and
    // the access line. Returns the counters of that result; Run returns the
    // same when it ends.
    GrepOutcome Abandon();
    // Where the names that the result shows otherwise than their bytes go
    // (by result line); none are kept without it.
    void KeepNamesIn(RealNames* names) { realNames = names; }

    // The file's kind after a search: 1 text file with hits, 2 other file
    // with hits, 0 no hit, -1 out of memory, -2 not readable, -3 stopped by
    // the monitor. Its lines are in pendingLines and pendingHits (file line
    // first).
    int SearchFile(const std::string& path);

    // Bytes read per step (tests use small chunks to reach every border).
    void SetChunkSize(size_t bytes) { chunkSize = bytes < 64 ? 64 : bytes; }

private:
    // What the search of one file left for the merge.
    struct FileResult {
        int kind = 0;
        int32_t hits = 0;
        std::vector<std::string> lines;
        HitStore ranges;
        std::string realName; // of the file line, when shown otherwise
    };
    // One thread's part: takes files from the list until it is done.
    void SearchListed(GrepEngine& engine, size_t threads);
    // Searches the count files from first on and hands them to the merge.
    void SearchTaken(GrepEngine& engine, size_t first, size_t count, size_t listed);
    // Merges whatever is next in file order, unless another thread is
    // merging (which then merges this thread's files too).
    void MergeOrLeave();
    // Wakes the threads that wait for files, folders or the merge.
    void WakeSleepers();
    FileResult Scan(const std::string& path);
    // Merges the results that are next in file order; under mergeLock.
    void MergeReady();
    // Appends a file's lines; realName: its name's bytes when the file line
    // shows it otherwise.
    bool Append(const std::vector<std::string>& lines, const HitStore& ranges,
                const std::string& realName);
    // The file line of path (or folder) with the access line after it.
    bool AppendUnreadable(const std::string& path);
    GrepOutcome Finished(GrepOutcome outcome);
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
    // The chunk scans of the ANSI and the UTF-8 reading, made once for all
    // files.
    std::unique_ptr<BufferSearcher> ansiPrefilter;
    std::unique_ptr<Utf8BufferSearcher> utf8Prefilter;
    bool regex = false;
    size_t chunkSize = size_t(1) << 16;
    int32_t hitCount = 0;
    std::vector<std::string> pendingLines;
    HitStore pendingHits;
    std::string pendingRealName;
    // The UTF-8 reading of the file being searched, while it may be one.
    std::vector<std::string> utf8Lines;
    HitStore utf8Hits;
    int32_t fileHits[2] = {}; // of the ANSI and the UTF-8 reading
    std::string buffer;       // reused for every file

    // The run, shared by its threads. The walk and the files it listed; the
    // next file to take. No lock is taken to take files: a thread claims
    // them by moving taken on.
    FileCollector* walk = nullptr;
    const FileList* listed = nullptr;
    std::atomic<size_t> taken{0};
    // Threads with nothing to do wait on wake, with a timeout for asking
    // the monitor; sleepers says whether anyone must be woken. A sleeper
    // counts itself before it looks again (all sequentially consistent), and
    // whoever changes what it waits for looks at sleepers after the change,
    // so no wake is missed.
    std::mutex sleepLock;
    std::condition_variable wake;
    std::atomic<int> sleepers{0};
    // The result and the counters change only under mergeLock.
    std::mutex mergeLock;
    LineStore* result = nullptr;
    HitStore* resultHits = nullptr;
    RealNames* realNames = nullptr;
    // Searched files waiting for the merge: the files a thread took at once,
    // in the place of the first of them modulo the ring's size. A thread
    // fills its place without a lock (no other thread touches it until it
    // is marked filled), and the one merging empties it.
    struct Taken {
        std::vector<FileResult> files; // fewer than count when stopped
        size_t count = 0;
        std::atomic<bool> filled{false};
    };
    std::unique_ptr<Taken[]> ring;
    size_t ringSize = 0;
    std::atomic<bool> merging{false};      // a thread is merging
    size_t nextMerge = 0;                  // the file the merge waits for
    std::atomic<size_t> mergedUpTo{0};     // nextMerge, read without the lock
    std::atomic<int64_t> unmergedLines{0}; // searched, not yet merged
    std::atomic<int64_t> searchedCount{0};
    std::atomic<bool> stop{false};
    bool abandoned = false; // the result is no longer the search's
    bool givenUp = false;   // Abandon was called: no Run goes on
    GrepOutcome merged;     // the counters of the merged files
    int64_t mergedHits = 0;
};

} // namespace tarquel
