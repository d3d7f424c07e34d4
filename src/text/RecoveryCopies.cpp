/*
 * Saves a document's lines to a file of its own in a per-user state folder and keeps a list file
 * there of the copies not yet reported. A write makes the folder, reuses or reserves a path,
 * streams the lines through a TextFileWriter and only after success adds the name to the list. A
 * later call reads that list, drops names whose file is gone and deletes it, so the two sides
 * share their state on disk alone.
 */
#include "text/RecoveryCopies.h"

#include "fs/FileSystem.h"
#include "text/LineSource.h"
#include "text/TextFileWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace tarquel {

namespace {

// Marks the copies not yet told about: one line per copy name.
constexpr const char* NewListName = ".new";

// A relative value counts as unset, so the result is an absolute path or empty; on empty, callers
// give up.
std::string StateHome() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/') return state;
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return {};
    return std::string(home) + "/.local/state";
}

// Makes the folder and the ones above it that are missing, user-only.
bool MakeFolders(const std::string& folder) {
    FileSystem& fs = Files();
    // Searching from 1 skips the leading slash: /a/b is tried as /a, then, with no slash left, as
    // /a/b.
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        std::string part = folder.substr(0, slash);
        FileStat st;
        // EEXIST is accepted because another process may make the folder between Stat and
        // MakeDirectory.
        if (!fs.Stat(part, st) && !fs.MakeDirectory(part, 0700) && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    return true;
}

// A file that can't be opened reads as empty, and a read error ends the text as end of file does.
std::string ReadWhole(const std::string& path) {
    FileSystem& fs = Files();
    int fd = fs.Open(path, OpenRead | OpenNonBlocking);
    if (fd < 0) return {};
    std::string text;
    char buffer[4096];
    for (int64_t n; (n = fs.Read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    fs.Close(fd);
    return text;
}

void RememberNew(const std::string& folder, const std::string& name) {
    FileSystem& fs = Files();
    std::string list = folder + "/" + NewListName;
    std::string text = ReadWhole(list);
    // Names match only as whole lines; the first line has no newline before it, hence the separate
    // test for position 0.
    if (text.find(name + "\n") == 0 || text.find("\n" + name + "\n") != std::string::npos) return;
    int fd = fs.Open(list, OpenWrite | OpenCreate, 0600);
    if (fd < 0) return;
    text += name + "\n";
    bool ok = fs.Write(fd, text.data(), text.size()) == static_cast<int64_t>(text.size());
    ok = fs.Sync(fd) && ok;
    fs.Close(fd);
}

} // namespace

std::string RecoveryFolder() {
    std::string home = StateHome();
    return home.empty() ? std::string() : home + "/tarqul/recovery";
}

std::string WriteRecoveryCopy(const std::string& title, LineSource& lines, int lineEndKind,
                              const std::string& reuse) {
    const std::string folder = RecoveryFolder();
    if (folder.empty() || !MakeFolders(folder)) return {};
    FileSystem& fs = Files();
    std::string path;
    if (!reuse.empty() && reuse.compare(0, folder.size() + 1, folder + "/") == 0) {
        path = reuse;
    } else {
        std::string name = title.substr(title.rfind('/') + 1);
        // The title /x/.profile gives unbenannt.profile, so a copy is neither hidden nor able to
        // take the list's name.
        if (name.empty() || name[0] == '.') name = "unbenannt" + name;
        name = name.substr(0, 200);
        char stamp[32];
        std::time_t now = std::time(nullptr);
        std::tm local{};
        ::localtime_r(&now, &local);
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
        // A new, empty 0600 file reserves the name; the writer below keeps
        // that mode when it replaces it.
        path = folder + "/" + name + "." + stamp + "-XXXXXX";
        int fd = fs.CreateTemporary(path);
        if (fd < 0) return {};
        fs.Close(fd);
    }
    TextFileWriter writer(lineEndKind);
    bool ok = writer.Create(path);
    std::string_view line;
    while (ok && lines.NextLine(line)) ok = writer.WriteLine(line);
    ok = ok && writer.Finish();
    if (!ok) {
        // A reused path held an earlier copy, so only a newly reserved file is removed.
        if (path != reuse) fs.Remove(path);
        return {};
    }
    RememberNew(folder, path.substr(folder.size() + 1));
    return path;
}

std::vector<std::string> TakeNewRecoveryCopies() {
    const std::string folder = RecoveryFolder();
    std::vector<std::string> names;
    if (folder.empty()) return names;
    const std::string list = folder + "/" + NewListName;
    std::string text = ReadWhole(list);
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string name = text.substr(at, end - at);
        FileStat st;
        // Only copies that are still there.
        if (!name.empty() && Files().Stat(folder + "/" + name, st)) names.push_back(name);
        at = end + 1;
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    // With the list gone, the next call reports only copies written after this one.
    Files().Remove(list);
    return names;
}

} // namespace tarquel
