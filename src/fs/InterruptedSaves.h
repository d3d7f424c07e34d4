// Saves in place that did not finish. Before a save writes over a file in
// place it notes the target and the complete copy of its old bytes in
// $XDG_STATE_HOME/tarqul/saving (one small 0600 file per save, "target\n
// copy\n"); the note goes with the copy once the save succeeded or the old
// bytes were put back. A note found at the next start therefore names a file
// that a killed program may have left cut short, and where its old bytes are.
// Copies are removed only when the user had their bytes put back.
#pragma once

#include <string>
#include <vector>

namespace tarquel {

struct InterruptedSave {
    std::string target; // the file that was being written
    std::string copy;   // the complete old bytes
    std::string note;   // the note's path; empty for a copy found beside a file
};

// Notes a save in place of target whose old bytes are in copy; the note's
// path, or empty when it could not be written (the save goes on).
std::string NoteSaveInPlace(const std::string& target, const std::string& copy);
void DropNote(const std::string& note);

// The saves of ended runs whose copy is still there (notes without one go).
std::vector<InterruptedSave> FindInterruptedSaves();
// Copies of the old bytes of target beside it (".NAME.tqold-XXXXXX", this
// user's regular files), as a killed save in place leaves them.
std::vector<InterruptedSave> OldBytesBeside(const std::string& target);

// Writes the copy's bytes over save.target (the file stays the file it is)
// and then removes the copy and the note. False, with both kept, when
// anything failed.
bool PutOldBytesBack(const InterruptedSave& save);

} // namespace tarquel
