#include "text/TextSave.h"

#include "base/MessageService.h"
#include "base/StringTable.h"
#include "fs/FileSystem.h"
#include "fs/ReplacingFileWriter.h"
#include "text/BackupName.h"
#include "text/LineSource.h"
#include "text/LineStore.h"
#include "text/TextFileWriter.h"

#include <cerrno>
#include <filesystem>
#include <memory>
#include <new>

namespace tarquel {

namespace {

// The file name without its folder, as the questions show it.
std::string FilePart(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// Whether both names lead to one file: the same name, or the same device and
// inode (links, relative names). Case matters on Linux: NOTES.TXT and
// notes.txt are different files.
bool SameFile(const std::string& a, const std::string& b) {
    if (a == b) return true;
    FileStat sa, sb;
    return Files().Stat(a, sa) && Files().Stat(b, sb) && sa.device == sb.device &&
           sa.inode == sb.inode;
}

// Replaces backup by a complete copy of source's bytes with source's mode:
// the copy goes to a temporary file beside the backup (created 0600, so the
// bytes are never readable by more users than the original allows), is
// flushed, given the mode and renamed over the backup. On failure an older
// backup stays as it was.
bool CopyToBackup(const std::string& source, const std::string& backup) {
    FileSystem& fs = Files();
    int in = fs.Open(source, OpenRead | OpenNonBlocking);
    if (in < 0) return false;
    FileStat st;
    std::filesystem::path parent = std::filesystem::path(backup).parent_path();
    std::string folder = parent.empty() ? std::string(".") : parent.string();
    // Beside the backup, so that the rename stays within one file system.
    RemoveStaleTemporaries(backup);
    std::string temp = TemporaryPathFor(backup);
    int out = fs.StatOf(in, st) ? fs.CreateTemporary(temp) : -1;
    if (out < 0) {
        fs.Close(in);
        return false;
    }
    bool ok = CopyBytes(in, out);
    fs.Close(in);
    ok = ok && fs.ChangeMode(out, st.mode) && fs.Sync(out);
    ok = fs.Close(out) && ok;
    ok = ok && fs.Rename(temp, backup);
    if (!ok) {
        fs.Remove(temp);
        return false;
    }
    int dir = fs.Open(folder, OpenRead);
    if (dir < 0) return false;
    bool synced = fs.Sync(dir);
    return fs.Close(dir) && synced;
}

SaveResult Failure(LoadStatus status, const std::string& path) {
    SaveResult result;
    result.status = status;
    result.messageId = 53;
    result.reportPath = path;
    SetLoadStatus(status);
    return result;
}

} // namespace

SaveResult SaveLines(const std::string& target, LineSource& lines, const SaveOptions& options) {
    ClearLoadStatus();
    LineStore* document = options.document;
    // A block written over its own document's file would destroy the rest
    // of the document on disk.
    if (options.blockOnly && document && !document->fileName().empty() &&
        SameFile(target, document->fileName()))
        return Failure(LoadStatus::WriteFailed, target);

    if (document) document->CloseFile();
    // Whatever happens from here on, the document gets its file back.
    struct Reopen {
        LineStore* document;
        ~Reopen() {
            if (document) document->ReopenFile();
        }
    } reopen{document};

    ReplaceOptions replace;
    switch (AccessOf(target)) {
    case TargetAccess::ReadOnly:
        return Failure(LoadStatus::CreateFailed, target);
    case TargetAccess::ReadOnlyForRoot: {
        std::string text(String(ReadOnlyQuestionText));
        if (size_t at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, FilePart(target));
        if (Messages().Show(Caption(options.blockOnly ? 21 : 18), text, MessageIcon::Question,
                            MessageButtons::YesNo) != MessageAnswer::Yes) {
            SaveResult declined;
            declined.status = LoadStatus::CreateFailed;
            declined.declined = true;
            SetLoadStatus(declined.status);
            return declined;
        }
        replace.overwriteReadOnly = true;
        break;
    }
    default:
        break;
    }

    if (options.makeBackup) {
        FileStat st;
        bool exists = Files().Stat(target, st);
        if (!exists && errno != ENOENT) return Failure(LoadStatus::WriteFailed, target);
        if (exists && st.isRegular) {
            std::string backup = MakeBackupName(target);
            if (backup.empty()) return Failure(LoadStatus::WriteFailed, target);
            if (!SameFile(backup, target)) {
                if (!CopyToBackup(target, backup)) return Failure(LoadStatus::WriteFailed, backup);
                replace.oldBytesCopy = backup;
            }
        }
    }

    TextFileWriter writer(options.lineEndKind);
    if (!writer.Create(target, replace)) return Failure(writer.status(), target);
    std::string_view line;
    while (lines.NextLine(line)) {
        if (!writer.WriteLine(line)) return Failure(writer.status(), target);
    }
    if (!writer.Finish()) return Failure(writer.status(), target);

    if (document && !options.blockOnly) {
        if (document->fileName() != target) document->SetFileName(target);
        // The next "Speichern" writes what this one wrote.
        document->SetLineEndKind(options.lineEndKind);
    }
    return SaveResult{};
}

} // namespace tarquel
