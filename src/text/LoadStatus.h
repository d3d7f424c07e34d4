// The process-wide result of the last load or save of a text file. Every
// load, every size measurement of a new LineStore and every save clears it
// first; the caller reads it right after the operation.
#pragma once

#include <cstdint>

namespace tarquel {

enum class LoadStatus : int16_t {
    Ok = 0,
    FileAccessFailed = 1, // missing, cannot be opened or sized, or a read failed
    WriteFailed = 2,      // writing or flushing the output failed
    CreateFailed = 5,     // the output file could not be created
    TooManyLines = 10,    // more than LineStore::MaxLineCount lines
    OutOfMemory = 12,     // the reserve test failed or an allocation failed
    NotText = 15,         // a zero byte, or a line longer than 32000 bytes
    Cancelled = 20,       // the user stopped a long load ("Abbruch")
};

LoadStatus CurrentLoadStatus();
void SetLoadStatus(LoadStatus status);
inline void ClearLoadStatus() {
    SetLoadStatus(LoadStatus::Ok);
}

// The options of the settings that change how text files are read. The frame
// keeps them from the settings and hands them to every window it makes; a
// store or window made without them (tests, tools) reads by the defaults.
struct TextFileOptions {
    // "F_FL": open documents with deny-none rather than deny-write sharing.
    // Linux cannot deny writes, so both open the file plainly for reading;
    // the change check of LineStore::FileChangedOnDisk stands in for it.
    bool shareDenyNone = false;
    // "D_FL": only the pair CR LF ends a line; a lone CR or LF is text.
    bool crlfOnly = false;
    // "U_FL": a file that is valid UTF-8 with a multi-byte sequence, or that
    // starts with the byte-order mark, opens in a UTF-8 window.
    bool detectUtf8 = true;
};

class Progress;
// Where a long load of a document reports how far it is and learns of
// "Abbruch"; a progress that never stops until the program installs its
// window. SetLoadProgress(nullptr) restores that.
Progress& LoadProgress();
void SetLoadProgress(Progress* progress);

} // namespace tarquel
