// Collects the files of a global search: the entries of a directory that
// match one of the file specifications, and with subdirectories those of
// every folder below it, depth first in the order the system lists them.
//
// As they are on this system: a symbolic link to a file is listed under its
// own name; a linked folder is entered only when it is not a folder already
// walked (device and inode), so a link loop ends and every folder is walked
// once; fifos, sockets and devices are never listed (opening a fifo would
// hang the search); names are kept as their exact bytes. Folders that cannot
// be read are remembered for the result.
//
// Several threads may read the folders at once (ReadOne): each folder read
// is kept in a tree, and the files are listed from it strictly in the walk's
// order as soon as the folders before them have been read, so the list is
// the same however many threads read. The list is read by the search's
// threads while it grows, without a lock (FileList); the walk's lock is held
// only to take a folder and to hang a read one into the tree, never while a
// folder is read.
#pragma once

#include "grep/FileList.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarquel {

class GrepMonitor;

// The pieces of a specification list, cut at ";" and ","; blanks around a
// piece are dropped, empty pieces too. An empty list is "*.*".
std::vector<std::string> SplitSpecifications(std::string_view specs);

class FileCollector {
public:
    explicit FileCollector(GrepMonitor& monitor);
    ~FileCollector();
    FileCollector(const FileCollector&) = delete;
    FileCollector& operator=(const FileCollector&) = delete;

    // Lists directory (with or without a trailing "/") on this thread;
    // false when the user stopped the search. A file matching several
    // pieces is listed once. A collector walks once: Collect or Begin.
    bool Collect(const std::string& directory, std::string_view specs, bool descend);

    // The walk shared by threads: Begin (once) names the folders, then any
    // thread calls ReadOne until Finished.
    void Begin(const std::vector<std::string>& directories, std::string_view specs, bool descend);
    // Reads one folder that waits to be read; false when none waits (the
    // walk may still wait for folders other threads are reading).
    bool ReadOne();
    // Every folder is read and every file listed, or the user stopped; once
    // true, Listed() is complete.
    bool Finished() const { return finished.load(); }
    bool Stopped() const { return stopped.load(); }
    // Folders wait to be read.
    bool FoldersWaiting() const { return waitingCount.load() > 0; }

    // The files listed so far, readable from any thread while the walk goes
    // on (up to its Count()).
    const FileList& Listed() const { return files; }
    // Called, outside the walk's lock, after each folder read (new files
    // may be listed, new folders wait to be read) and once when the walk is
    // finished, so that a search can begin while the walk goes on and
    // threads waiting for either are woken.
    using FolderRead = std::function<void()>;
    void OnFolderRead(FolderRead call) { folderRead = std::move(call); }
    // Folders that could not be read, in walk order.
    const std::vector<std::string>& Unreadable() const { return unreadable; }

private:
    struct Folder;
    // Reads folder's entries (without the lock).
    void Read(Folder& folder);
    // Marks a folder read as a duplicate when another path to it was read
    // first, and drops what it read; under lock.
    void Claim(Folder& folder);
    // Lists what the folders read allow, in walk order; under lock.
    void Advance();

    GrepMonitor& monitor;
    FolderRead folderRead;
    std::vector<std::string> pieces;
    bool descend = false;
    mutable std::mutex lock;
    std::vector<std::unique_ptr<Folder>> roots;
    size_t nextRoot = 0;
    std::vector<Folder*> waiting;        // to be read, the next one last
    std::atomic<size_t> waitingCount{0}; // waiting.size(), read without the lock
    struct Step {
        Folder* folder;
        size_t nextChild;
        bool entered;
    };
    std::vector<Step> path; // the walk's place: folders entered, innermost last
    std::set<std::pair<uint64_t, uint64_t>> claimed; // folders read (device, inode)
    std::set<std::pair<uint64_t, uint64_t>> walked;  // folders entered in walk order
    FileList files;
    std::vector<std::string> unreadable;
    // Changed under lock; read without it. finished is set after the last
    // files are published.
    std::atomic<bool> finished{false};
    std::atomic<bool> stopped{false};
};

} // namespace tarquel
