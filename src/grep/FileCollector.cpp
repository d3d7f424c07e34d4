#include "grep/FileCollector.h"

#include "fs/DirectoryListing.h"
#include "fs/FilePattern.h"
#include "fs/FileSystem.h"
#include "grep/GrepMonitor.h"

namespace tarquel {

std::vector<std::string> SplitSpecifications(std::string_view specs) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start <= specs.size()) {
        size_t end = specs.find_first_of(";,", start);
        if (end == std::string_view::npos) end = specs.size();
        std::string_view piece = specs.substr(start, end - start);
        size_t first = piece.find_first_not_of(" \t");
        if (first != std::string_view::npos) {
            size_t last = piece.find_last_not_of(" \t");
            pieces.emplace_back(piece.substr(first, last - first + 1));
        }
        start = end + 1;
    }
    if (pieces.empty()) pieces.emplace_back("*.*");
    return pieces;
}

bool FileCollector::Collect(const std::string& directory, std::string_view specs, bool descend) {
    std::string root = directory;
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return Walk(root, SplitSpecifications(specs), descend);
}

bool FileCollector::Walk(const std::string& directory, const std::vector<std::string>& pieces,
                         bool descend) {
    FileStat self;
    if (!Files().Stat(directory, self) || !self.isDirectory) {
        unreadable.push_back(directory);
        return true;
    }
    if (!walked.insert({self.device, self.inode}).second) return true;
    std::vector<DirectoryName> names;
    if (!Files().ReadDirectory(directory, names)) {
        unreadable.push_back(directory);
        return true;
    }
    // What each entry is: the directory's own type where it gives one, a
    // stat only for links and unknown types.
    struct Entry {
        const std::string* name;
        bool file;
        bool folder;
    };
    std::vector<Entry> entries;
    entries.reserve(names.size());
    for (const DirectoryName& n : names) {
        Entry e{&n.name, n.kind == 1, n.kind == 2};
        if (n.kind == 0 || n.kind == 3) {
            FileStat st;
            if (Files().Stat(JoinPath(directory, n.name), st)) {
                e.file = st.isRegular;
                e.folder = st.isDirectory;
            }
        }
        entries.push_back(e);
    }
    std::vector<bool> listed(entries.size(), false);
    const size_t first = files.size();
    for (const std::string& piece : pieces) {
        for (size_t i = 0; i < entries.size(); ++i) {
            if (listed[i] || !entries[i].file || !MatchesSinglePattern(*entries[i].name, piece))
                continue;
            listed[i] = true;
            files.push_back(JoinPath(directory, *entries[i].name));
            monitor.FileListed();
        }
    }
    if (folderListed && files.size() > first) folderListed(files, first);
    if (!descend) return true;
    if (!monitor.KeepGoing()) return false;
    for (const Entry& e : entries) {
        if (!e.folder) continue;
        if (!Walk(JoinPath(directory, *e.name), pieces, descend)) return false;
    }
    return true;
}

} // namespace tarquel
