#include "text/RecoveryCopies.h"

#include "fs/FileSystem.h"
#include "text/LineSource.h"
#include "text/TextFileWriter.h"

#include "fs/ReplacingFileWriter.h"
#include "fs/UserFolders.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace tarquel {

namespace {

// Marks the copies not yet told about: one line per copy name.
constexpr const char* NewListName = ".new";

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

bool RememberNewIn(const std::string& folder, const std::string& name) {
    FileSystem& fs = Files();
    std::string list = folder + "/" + NewListName;
    std::string text = ReadWhole(list);
    if (text.find(name + "\n") == 0 || text.find("\n" + name + "\n") != std::string::npos)
        return true;
    int fd = fs.Open(list, OpenWrite | OpenCreate, 0600);
    if (fd < 0) return false;
    text += name + "\n";
    bool ok = fs.Write(fd, text.data(), text.size()) == static_cast<int64_t>(text.size());
    ok = fs.Sync(fd) && ok;
    fs.Close(fd);
    return ok;
}

// Notes a copy for the next start: in the list of the recovery folder, or
// of the temporary place when that one is full too. A copy outside the
// recovery folder is noted by its whole path.
void RememberNew(const std::string& path) {
    const std::string folder = RecoveryFolder();
    const bool inFolder = path.compare(0, folder.size() + 1, folder + "/") == 0;
    const std::string name = inFolder ? path.substr(folder.size() + 1) : path;
    if (MakeUserFolders(folder) && RememberNewIn(folder, name)) return;
    const std::string second = TemporaryRecoveryFolder();
    if (!second.empty()) (void)RememberNewIn(second, inFolder ? path : name);
}

// A folder of ours for copies: made user-only when missing; refused when it
// is a link, another user's, or open to others.
bool OwnFolder(const std::string& folder) {
    FileSystem& fs = Files();
    FileStat st;
    if (!fs.LinkStat(folder, st) && (!fs.MakeDirectory(folder, 0700) || !fs.LinkStat(folder, st)))
        return false;
    return st.isDirectory && !st.isSymlink && st.owner == fs.EffectiveUser() &&
           (st.mode & 0077) == 0;
}

// Writes the copy into folder under a new name; its path, or empty.
std::string WriteCopyIn(const std::string& folder, const std::string& title, LineSource& lines,
                        int lineEndKind) {
    FileSystem& fs = Files();
    std::string name = title.substr(title.rfind('/') + 1);
    if (name.empty() || name[0] == '.') name = "unbenannt" + name;
    name = name.substr(0, 200);
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    // A new, empty 0600 file reserves the name; the writer below keeps
    // that mode when it replaces it.
    std::string path = folder + "/" + name + "." + stamp + "-XXXXXX";
    int fd = fs.CreateTemporary(path);
    if (fd < 0) return {};
    fs.Close(fd);
    TextFileWriter writer(lineEndKind);
    bool ok = writer.Create(path);
    std::string_view line;
    while (ok && lines.NextLine(line)) ok = writer.WriteLine(line);
    ok = ok && writer.Finish();
    if (!ok) {
        fs.Remove(path);
        return {};
    }
    return path;
}

} // namespace

std::string RecoveryFolder() {
    std::string home = StateHome();
    return home.empty() ? std::string() : home + "/tarqul/recovery";
}

std::string TemporaryRecoveryFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string base = tmp && tmp[0] == '/' ? tmp : "/tmp";
    return base + "/tarqul-recovery-" + std::to_string(Files().EffectiveUser());
}

std::string WriteRecoveryCopy(const std::string& title, LineSource& lines, int lineEndKind,
                              const std::string& reuse) {
    if (!reuse.empty()) {
        // The copy of an earlier request is replaced where it is.
        TextFileWriter writer(lineEndKind);
        bool ok = writer.Create(reuse);
        std::string_view line;
        while (ok && lines.NextLine(line)) ok = writer.WriteLine(line);
        if (ok && writer.Finish()) {
            RememberNew(reuse);
            return reuse;
        }
        if (!lines.Rewind()) return {};
    }
    std::vector<std::string> places;
    const std::string folder = RecoveryFolder();
    if (!folder.empty() && MakeUserFolders(folder)) places.push_back(folder);
    if (OwnFolder(TemporaryRecoveryFolder())) places.push_back(TemporaryRecoveryFolder());
    // Beside the file: a folder we may write in, never the copy over the file.
    if (!title.empty() && title[0] == '/') {
        std::string beside = title.substr(0, std::max<size_t>(title.rfind('/'), 1));
        if (Files().IsWritable(beside)) places.push_back(beside);
    }
    for (const std::string& place : places) {
        std::string path = WriteCopyIn(place, title, lines, lineEndKind);
        if (!path.empty()) {
            RememberNew(path);
            return path;
        }
        if (!lines.Rewind()) break;
    }
    return {};
}

std::vector<std::string> TakeNewRecoveryCopies() {
    const std::string folder = RecoveryFolder();
    std::vector<std::string> names;
    if (folder.empty()) return names;
    for (const std::string& place : {folder, TemporaryRecoveryFolder()}) {
        const std::string list = place + "/" + NewListName;
        std::string text = ReadWhole(list);
        for (size_t at = 0; at < text.size();) {
            size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            std::string name = text.substr(at, end - at);
            FileStat st;
            // Only copies that are still there.
            if (!name.empty() && Files().Stat(name[0] == '/' ? name : folder + "/" + name, st))
                names.push_back(name);
            at = end + 1;
        }
        Files().Remove(list);
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void RemoveHalfWrittenCopies() {
    FileSystem& fs = Files();
    const uint32_t me = fs.EffectiveUser();
    for (const std::string& place : {RecoveryFolder(), TemporaryRecoveryFolder()}) {
        std::vector<DirectoryName> entries;
        if (place.empty() || !fs.ReadDirectory(place, entries)) continue;
        for (const DirectoryName& entry : entries) {
            const std::string path = place + "/" + entry.name;
            FileStat st;
            if (!fs.LinkStat(path, st) || !st.isRegular || st.owner != me) continue;
            const bool temporary = entry.name.find(".tqsave-") != std::string::npos;
            // An empty copy holds nothing: only the reservation of its name.
            const bool reserved = entry.name[0] != '.' && st.size == 0;
            if (temporary || reserved) fs.Remove(path);
        }
    }
}

} // namespace tarquel
