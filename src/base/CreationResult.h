// The process-wide outcome of making a document window. A window's
// constructor sets it when it fails; the frame reads it right after the
// attempt, turns it into a message (or into the question whether to open the
// file in the hex editor) and clears it.
#pragma once

#include <cstdint>

namespace tarquel {

enum class CreationResult : int16_t {
    Ok = 0,
    OutOfMemory = -1,  // the document did not fit
    FileMissing = -2,  // missing or unreadable file
    NotTextFile = -3,  // a zero byte, an overlong line or too many lines
    NothingFound = -4, // a global search read files but found no hit
    NoFileFound = -5,  // no file matched a global search's specifications
    Cancelled = -6,    // the user stopped the load ("Abbruch"): no message
};

CreationResult CurrentCreationResult();
void SetCreationResult(CreationResult result);
inline void ClearCreationResult() {
    SetCreationResult(CreationResult::Ok);
}

} // namespace tarquel
