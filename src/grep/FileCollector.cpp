#include "grep/FileCollector.h"

#include "fs/DirectoryListing.h"
#include "fs/FilePattern.h"
#include "fs/FileSystem.h"
#include "grep/GrepMonitor.h"

#include <algorithm>

namespace tarquel {

std::vector<std::string> SplitSpecifications(std::string_view specs) {
    std::vector<std::string> pieces;
    size_t start = 0;
    // The bound includes the end itself: after "a;" start is 2, substr gives an empty piece there,
    // and the next start of 3 ends the loop.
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

// One folder of the walk and what reading it found.
struct FileCollector::Folder {
    std::string path;
    Folder* parent = nullptr;
    enum class State { Waiting, Reading, Read } state = State::Waiting;
    bool statFailed = false; // no folder, or no stat: unreadable
    bool listFailed = false; // its entries cannot be read: unreadable
    bool loop = false;       // the same folder as one it lies in
    bool duplicate = false;  // read through another path: entries not read
    bool forced = false;     // read although another path read it too
    uint64_t device = 0;
    uint64_t inode = 0;
    std::vector<std::string> files; // matching files, in list order
    std::vector<std::unique_ptr<Folder>> children;
};

FileCollector::FileCollector(GrepMonitor& m) : monitor(m) {}

FileCollector::~FileCollector() = default;

bool FileCollector::Collect(const std::string& directory, std::string_view specs, bool down) {
    Begin({directory}, specs, down);
    while (ReadOne()) {
    }
    return !Stopped();
}

void FileCollector::Begin(const std::vector<std::string>& directories, std::string_view specs,
                          bool down) {
    {
        std::lock_guard<std::mutex> hold(lock);
        pieces = SplitSpecifications(specs);
        descend = down;
        for (const std::string& directory : directories) {
            auto folder = std::make_unique<Folder>();
            folder->path = directory;
            while (folder->path.size() > 1 && folder->path.back() == '/') folder->path.pop_back();
            roots.push_back(std::move(folder));
        }
        for (size_t i = roots.size(); i > 0; --i) waiting.push_back(roots[i - 1].get());
        waitingCount = waiting.size();
        Advance();
    }
    if (folderRead) folderRead();
}

bool FileCollector::ReadOne() {
    Folder* folder = nullptr;
    {
        std::lock_guard<std::mutex> hold(lock);
        if (finished || waiting.empty()) return false;
        folder = waiting.back();
        waiting.pop_back();
        waitingCount = waiting.size();
        folder->state = Folder::State::Reading;
    }
    if (!monitor.KeepGoing()) {
        {
            std::lock_guard<std::mutex> hold(lock);
            waiting.clear();
            waitingCount = 0;
            files.Publish();
            stopped = true;
            finished = true;
        }
        if (folderRead) folderRead();
        return false;
    }
    Read(*folder);
    {
        std::lock_guard<std::mutex> hold(lock);
        Claim(*folder);
        folder->state = Folder::State::Read;
        // Its subfolders wait to be read, the first one to be read next.
        for (size_t i = folder->children.size(); i > 0; --i)
            waiting.push_back(folder->children[i - 1].get());
        waitingCount = waiting.size();
        Advance();
    }
    if (folderRead) folderRead();
    return true;
}

void FileCollector::Claim(Folder& folder) {
    if (folder.statFailed || folder.loop || folder.forced) return;
    if (claimed.insert({folder.device, folder.inode}).second) return;
    // Read through another path already; the walk reads it here again only
    // if this path comes first in its order. Two threads may have read it
    // at once: the first to claim it keeps what it read.
    folder.duplicate = true;
    folder.listFailed = false;
    folder.files.clear();
    folder.children.clear();
}

void FileCollector::Read(Folder& folder) {
    FileStat self;
    if (!Files().Stat(folder.path, self) || !self.isDirectory) {
        folder.statFailed = true;
        return;
    }
    folder.device = self.device;
    folder.inode = self.inode;
    for (const Folder* outer = folder.parent; outer; outer = outer->parent) {
        if (outer->device == folder.device && outer->inode == folder.inode) {
            folder.loop = true; // never entered: the folder it repeats is
            return;
        }
    }
    std::vector<DirectoryName> names;
    if (!Files().ReadDirectory(folder.path, names)) {
        folder.listFailed = true;
        return;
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
        Entry e{&n.name, n.kind == EntryKind::File, n.kind == EntryKind::Directory};
        if (n.kind == EntryKind::Unknown || n.kind == EntryKind::Link) {
            FileStat st;
            if (Files().Stat(JoinPath(folder.path, n.name), st)) {
                e.file = st.isRegular;
                e.folder = st.isDirectory;
            }
        }
        entries.push_back(e);
    }
    std::vector<bool> listed(entries.size(), false);
    for (const std::string& piece : pieces) {
        for (size_t i = 0; i < entries.size(); ++i) {
            if (listed[i] || !entries[i].file || !MatchesSinglePattern(*entries[i].name, piece))
                continue;
            listed[i] = true;
            folder.files.push_back(JoinPath(folder.path, *entries[i].name));
        }
    }
    if (!descend) return;
    for (const Entry& e : entries) {
        if (!e.folder) continue;
        auto child = std::make_unique<Folder>();
        child->path = JoinPath(folder.path, *e.name);
        child->parent = &folder;
        folder.children.push_back(std::move(child));
    }
}

void FileCollector::Advance() {
    bool done = false;
    while (!done && !finished) { // a stopped walk lists nothing more
        if (path.empty()) {
            if (nextRoot == roots.size()) {
                done = true;
                break;
            }
            path.push_back({roots[nextRoot++].get(), 0, false});
        }
        Step& step = path.back();
        Folder& folder = *step.folder;
        if (!step.entered) {
            if (folder.state != Folder::State::Read) break; // the walk waits for it
            if (folder.duplicate && !walked.count({folder.device, folder.inode})) {
                // Read through another path, but this one comes first in
                // the walk's order (two links to one folder): it is read
                // here after all.
                folder.duplicate = false;
                folder.forced = true;
                folder.state = Folder::State::Waiting;
                waiting.push_back(&folder);
                waitingCount = waiting.size();
                break;
            }
            step.entered = true;
            bool enter = !folder.statFailed && !folder.loop && !folder.duplicate &&
                         walked.insert({folder.device, folder.inode}).second;
            if (folder.statFailed) unreadable.push_back(folder.path);
            if (!enter) {
                path.pop_back();
                continue;
            }
            if (folder.listFailed) {
                unreadable.push_back(folder.path);
                path.pop_back();
                continue;
            }
            for (std::string& file : folder.files) {
                files.Append(std::move(file));
                monitor.FileListed();
            }
            folder.files.clear();
            folder.files.shrink_to_fit();
        }
        if (step.nextChild < folder.children.size()) {
            Folder* child = folder.children[step.nextChild++].get();
            path.push_back({child, 0, false});
            continue;
        }
        // The folder stays until the walk ends: other threads may still be
        // reading below a folder the walk passed over.
        path.pop_back();
    }
    files.Publish();
    if (done) finished = true; // after the last files are published
}

} // namespace tarquel
