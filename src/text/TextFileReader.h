// Reading text files into string collections. The bytes are read in large
// blocks straight into load chunks and the lines point into them (see
// HugeStringCollection), so a load needs about the file's size plus eight
// bytes per line and makes no system call per line. A helper thread reads
// ahead while the lines are split; it ends before Read returns.
#pragma once

#include "text/LineStore.h"
#include "text/LoadStatus.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tarquel {

class HugeStringCollection;
class Utf8Validator;
class Progress;

// What a load may use and what it found besides the lines.
struct ReadControl {
    // Asked after each block of the file (done and total in bytes); "Abbruch"
    // ends the load with LoadStatus::Cancelled. None: never asked.
    Progress* progress = nullptr;
    // Bytes the line index may grow to (8 per slot); a load whose lines need
    // more ends with OutOfMemory as soon as the index would pass it, before
    // the memory is taken. Negative: no limit but the allocator's.
    int64_t indexBudget = -1;
    // Out: the line ends found (0 CR LF or mixed or none, 1 only LF, 2 only
    // CR); always 0 when only CR LF ends a line.
    int lineEndKind = 0;
    // Fed every byte read (in file order) and finished at the end, so the
    // load tells whether the file is UTF-8 without a second pass. None: no
    // check.
    Utf8Validator* validator = nullptr;
    // The lines a load may hold: a file with more ends it with TooManyLines
    // (found early by counting the line ends as they are read). A document's
    // limit; tests set a small one.
    int32_t maxLineCount = LineStore::MaxLineCount;
};

class TextFileReader {
public:
    // Each chunk's file bytes start this far into its data: the unfinished
    // line of the previous chunk (at most 32000 bytes and a held-back CR) is
    // copied in front of them, so that every line lies in one piece.
    static constexpr size_t CarryRoom = 32002;

    // Appends every line of the file open on fd (read from its current
    // position to its end) to target. sizeHint (bytes, may be wrong or -1)
    // only sizes the first block. The text after the last line end becomes
    // the last line, an empty one when the file ends with a line end or is
    // empty. longestLine receives the longest line's length. On any failure
    // the lines appended by this call are disposed again and the status
    // tells why: FileAccessFailed (a read failed), NotText (a zero byte or a
    // line over 32000 bytes), TooManyLines or OutOfMemory.
    [[nodiscard]] static LoadStatus Read(int fd, int64_t sizeHint, bool crlfOnly,
                                         HugeStringCollection& target, int32_t& longestLine,
                                         ReadControl* control = nullptr);
};

struct FileStat;

// Opens a regular file for reading and describes it in st; -1 for anything
// else. Devices and pipes are refused before they are opened, so that a pipe
// without a writer cannot stop the program in open().
int OpenTextFile(const std::string& path, FileStat& st);

// Opens path for reading and reads it into target (line ends as
// options.crlfOnly says), setting the load status. Returns the open
// descriptor, which the caller keeps or closes, or -1 with the file closed
// again. The file is opened plainly for reading whatever
// options.shareDenyNone says (Linux has no sharing modes to choose).
// control (optional) limits the line index and reports progress.
int ReadLines(const std::string& path, const TextFileOptions& options, HugeStringCollection& target,
              int32_t& longestLine, ReadControl* control = nullptr);

// The size of a regular file, or -1 with the load status FileAccessFailed
// (missing, unreadable or not a regular file).
int64_t FileSizeOf(const std::string& path);

// What "Datei einfügen" read.
struct InsertedFile {
    std::unique_ptr<HugeStringCollection> lines; // none for an empty file or a failure
    LoadStatus status = LoadStatus::Ok;
    int messageId = 0; // 0, or 52, 54 or 55 for the error box
};

// Reads the file to be inserted at the caret into a new collection. A file of
// size 0 succeeds with no lines; a file that cannot be sized gives message
// 52; the load statuses TooManyLines and OutOfMemory give 54, NotText 55 and
// any other failure 52.
// Line ends as options.crlfOnly says.
InsertedFile ReadInsertFile(const std::string& path, const TextFileOptions& options = {});

} // namespace tarquel
