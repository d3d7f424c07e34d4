/*
 * Reads a directory's names through Files(), adds the facts of each from a Stat and keeps those
 * the options allow. The kind reported by the directory is tested first, which saves the Stat for
 * many rejected entries. The same tests come again after the Stat, because a link or an entry of
 * unknown kind shows only then whether it leads to a directory.
 */
#include "fs/DirectoryListing.h"

#include "fs/AsciiCase.h"
#include "fs/FilePattern.h"
#include "fs/FileSystem.h"

#include <algorithm>

namespace tarquel {
namespace {

// Bytes are compared unsigned, so UTF-8 bytes above 127 sort after ASCII. Length and then the raw
// bytes settle names that fold alike: "A.txt" comes before "a.txt".
bool NameBefore(const DirectoryEntry& a, const DirectoryEntry& b) {
    const size_t n = std::min(a.name.size(), b.name.size());
    for (size_t i = 0; i < n; ++i) {
        const char x = LowerAscii(a.name[i]), y = LowerAscii(b.name[i]);
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    if (a.name.size() != b.name.size()) return a.name.size() < b.name.size();
    return a.name < b.name;
}

} // namespace

std::string JoinPath(std::string_view directory, std::string_view name) {
    std::string path(directory);
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    return path;
}

bool ListDirectory(const std::string& path, std::vector<DirectoryEntry>& out,
                   const ListOptions& options) {
    out.clear();
    std::vector<DirectoryName> names;
    if (path.empty() || !Files().ReadDirectory(path, names)) return false;
    out.reserve(names.size());
    for (DirectoryName& n : names) {
        if (!options.includeHidden && !n.name.empty() && n.name.front() == '.') continue;
        // A regular file that the patterns reject needs no stat at all.
        if (n.kind == EntryKind::File &&
            (!options.includeFiles ||
             (!options.patterns.empty() && !MatchesFilePattern(n.name, options.patterns))))
            continue;
        if (n.kind == EntryKind::Directory && !options.includeDirectories) continue;
        FileStat st;
        const std::string full = JoinPath(path, n.name);
        if (!Files().Stat(full, st)) continue;
        DirectoryEntry entry;
        entry.isDirectory = st.isDirectory;
        entry.isLink = n.kind == EntryKind::Link;
        // Stat has followed any link, so only LinkStat can tell here. If it fails, the entry
        // counts as no link.
        if (n.kind == EntryKind::Unknown || n.kind == EntryKind::Link) {
            FileStat link;
            entry.isLink = Files().LinkStat(full, link) && link.isSymlink;
        }
        if (entry.isDirectory ? !options.includeDirectories : !options.includeFiles) continue;
        if (!entry.isDirectory && !options.patterns.empty() &&
            !MatchesFilePattern(n.name, options.patterns))
            continue;
        entry.size = entry.isDirectory ? 0 : st.size;
        entry.modifiedNs = st.modifiedNs;
        entry.device = st.device;
        entry.inode = st.inode;
        // Moved out last, since the path and the pattern test above still need the name.
        entry.name = std::move(n.name);
        out.push_back(std::move(entry));
    }
    if (options.sorted) std::sort(out.begin(), out.end(), NameBefore);
    return true;
}

} // namespace tarquel
