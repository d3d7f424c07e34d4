// The journals an ended run left in the journal folder: those whose lock no
// running copy holds (a copy that is running keeps its journals locked).
#pragma once

#include <string>
#include <vector>

namespace tarquel {

struct LeftJournal {
    std::string path;
    int fd = -1;       // open and locked by us until LetGo or adoption
    std::string bytes; // the whole file
};

// Every left journal in folder, oldest first, each locked and read. A file
// that is not a journal of ours (no journal name, not a regular file of this
// user) is not touched.
std::vector<LeftJournal> TakeLeftJournals(const std::string& folder);
// Unlocks and closes the journal; with remove, its file goes too.
void LetGo(LeftJournal& journal, bool remove);

} // namespace tarquel
