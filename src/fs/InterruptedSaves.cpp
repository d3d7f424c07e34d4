/*
 * Keeps a record on disk of each save that overwrites a file in place, so that the old bytes can
 * be found and restored after the program was killed. NoteSaveInPlace writes the record and
 * DropNote removes it. Later, FindInterruptedSaves turns the remaining notes into InterruptedSave
 * values, while OldBytesBeside finds copies by their file names alone. Either kind of value can go
 * to PutOldBytesBack, which writes the copy over the target through ReplacingFileWriter. Nothing
 * is held in memory between these calls.
 */
#include "fs/InterruptedSaves.h"

#include "fs/FileSystem.h"
#include "fs/ReplacingFileWriter.h"
#include "fs/UserFolders.h"

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <new>

namespace tarquel {

namespace {

constexpr const char* CopyMark = ".tqold-";
constexpr size_t RandomPart = 6;

// With make false the folder is only named, not created, so that looking for notes leaves no
// folder behind.
std::string NotesFolder(bool make) {
    const std::string base = StateHome();
    if (base.empty()) return {};
    std::string folder = base + "/tarqul/saving";
    return !make || MakeUserFolders(folder) ? folder : std::string();
}

// The size is tested after each read, so full blocks stop at 65536 bytes and a last block may pass
// that slightly. A failed open gives an empty text.
std::string ReadSmall(const std::string& path) {
    FileSystem& fs = Files();
    int fd = fs.Open(path, OpenRead | OpenNonBlocking);
    if (fd < 0) return {};
    std::string text;
    char buffer[4096];
    for (int64_t n; (n = fs.Read(fd, buffer, sizeof buffer)) > 0 && text.size() < 65536;)
        text.append(buffer, static_cast<size_t>(n));
    fs.Close(fd);
    return text;
}

bool IsOurRegularFile(const std::string& path) {
    FileStat st;
    return Files().LinkStat(path, st) && st.isRegular && st.owner == Files().EffectiveUser();
}

} // namespace

std::string NoteSaveInPlace(const std::string& target, const std::string& copy) {
    const std::string folder = NotesFolder(true);
    if (folder.empty()) return {};
    FileSystem& fs = Files();
    std::string path = folder + "/save-XXXXXX";
    int fd = fs.CreateTemporary(path);
    if (fd < 0) return {};
    const std::string text = target + "\n" + copy + "\n";
    bool ok = fs.Write(fd, text.data(), text.size()) == static_cast<int64_t>(text.size());
    // Sync and Close stand left of && so that they run even after an earlier failure.
    ok = fs.Sync(fd) && ok;
    ok = fs.Close(fd) && ok;
    if (!ok) {
        fs.Remove(path);
        return {};
    }
    return path;
}

void DropNote(const std::string& note) {
    if (!note.empty()) Files().Remove(note);
}

std::vector<InterruptedSave> FindInterruptedSaves() {
    std::vector<InterruptedSave> found;
    const std::string folder = NotesFolder(false);
    std::vector<DirectoryName> entries;
    if (folder.empty() || !Files().ReadDirectory(folder, entries)) return found;
    for (const DirectoryName& entry : entries) {
        if (entry.name.rfind("save-", 0) != 0) continue;
        const std::string note = folder + "/" + entry.name;
        if (!IsOurRegularFile(note)) continue;
        std::string text = ReadSmall(note);
        size_t first = text.find('\n');
        // Without a first newline the search is skipped, since npos + 1 would wrap to 0. For
        // "/a/b\n/a/c\n" first is 4 and second 9, so the copy's path is the 4 bytes from 5.
        size_t second = first == std::string::npos ? first : text.find('\n', first + 1);
        if (second == std::string::npos) {
            DropNote(note); // cut short before the save began
            continue;
        }
        InterruptedSave save{text.substr(0, first), text.substr(first + 1, second - first - 1),
                             note};
        FileStat st;
        if (save.target.empty() || save.copy.empty() || !Files().Stat(save.copy, st)) {
            DropNote(note); // nothing left to put back
            continue;
        }
        found.push_back(std::move(save));
    }
    return found;
}

std::vector<InterruptedSave> OldBytesBeside(const std::string& target) {
    std::vector<InterruptedSave> found;
    const size_t slash = target.rfind('/');
    if (slash == std::string::npos) return found;
    const std::string folder = slash == 0 ? "/" : target.substr(0, slash);
    const std::string prefix = "." + target.substr(slash + 1) + CopyMark;
    std::vector<DirectoryName> entries;
    if (!Files().ReadDirectory(folder, entries)) return found;
    for (const DirectoryName& entry : entries) {
        // For a.txt the prefix ".a.txt.tqold-" has 13 bytes, so only names of exactly 19 bytes
        // pass.
        if (entry.name.size() != prefix.size() + RandomPart ||
            entry.name.compare(0, prefix.size(), prefix) != 0)
            continue;
        std::string path = (folder == "/" ? "" : folder) + "/" + entry.name;
        if (IsOurRegularFile(path)) found.push_back({target, path, {}});
    }
    return found;
}

bool PutOldBytesBack(const InterruptedSave& save) {
    FileSystem& fs = Files();
    int from = fs.Open(save.copy, OpenRead | OpenNonBlocking);
    if (from < 0) return false;
    ReplacingFileWriter writer;
    constexpr size_t BlockSize = size_t{1} << 20;
    std::unique_ptr<char[]> block(new (std::nothrow) char[BlockSize]);
    // The copy itself serves as the old bytes of this write in place.
    ReplaceOptions options;
    // When Begin writes in place it uses this copy instead of making another, and leaves its
    // removal to this function.
    options.oldBytesCopy = save.copy;
    bool ok = block && writer.Begin(save.target, options);
    // A read of 0 ends the loop with ok still true; a negative one clears ok, so Commit is not
    // reached.
    for (int64_t got; ok && (got = fs.Read(from, block.get(), BlockSize)) != 0;)
        ok = got > 0 && writer.Write(block.get(), static_cast<size_t>(got));
    fs.Close(from);
    ok = ok && writer.Commit();
    if (!ok) {
        writer.Abort();
        return false;
    }
    // The copy goes before its note: a kill between the two leaves a note without a copy, which
    // FindInterruptedSaves drops.
    fs.Remove(save.copy);
    DropNote(save.note);
    return true;
}

} // namespace tarquel
