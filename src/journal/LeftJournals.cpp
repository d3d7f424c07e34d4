/*
 * Collects the journals in a folder that no other process has locked. Candidates are filtered by
 * name, type and owner, sorted by time, then locked and read. The open descriptor carries the
 * lock, so each one found stays ours until LetGo closes it.
 */
#include "journal/LeftJournals.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarquel {

std::vector<LeftJournal> TakeLeftJournals(const std::string& folder) {
    std::vector<LeftJournal> found;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return found;
    std::vector<std::pair<int64_t, std::string>> names;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name.rfind("journal-", 0) != 0) continue;
        struct stat st {};
        std::string path = folder + "/" + name;
        // lstat does not follow a symbolic link, so a link fails the regular-file test.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        names.emplace_back(
            static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, path);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    for (const auto& [time, path] : names) {
        int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        // LOCK_NB makes a held lock fail at once instead of waiting for its owner.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) { // a running copy's
            ::close(fd);
            continue;
        }
        LeftJournal left{path, fd, {}};
        char buffer[1 << 16];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            left.bytes.append(buffer, static_cast<size_t>(n));
        found.push_back(std::move(left));
    }
    return found;
}

void LetGo(LeftJournal& journal, bool remove) {
    // The name goes while the lock is still held, so no other copy can take the journal in
    // between.
    if (remove) ::unlink(journal.path.c_str());
    if (journal.fd >= 0) ::close(journal.fd);
    journal.fd = -1;
}

} // namespace tarquel
