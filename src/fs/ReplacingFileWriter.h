// Writes a file so that the target never loses its old bytes unless the new
// ones are complete, and never changes what the file is (mode, owner, group,
// ACL, extended attributes, hard links). Two ways, chosen per target:
//
// - Replace (the usual way): the bytes go to a temporary file in the target's
//   folder, which is given the old file's owner, group, extended attributes
//   (the ACL among them) and mode, flushed and renamed over the target; the
//   folder is then flushed too.
// - In place, when a rename would change the file's identity: the target has
//   more than one hard link, its owner or group cannot be given to a new file,
//   or the folder does not let us create or rename files while the file
//   itself is writable. A complete copy of the old bytes is made first (the
//   caller's backup when it has one, else a temporary copy beside the target
//   or in $XDG_CACHE_HOME/tarqul), then the target is truncated and written
//   and flushed; the temporary copy goes only after success. On any failure
//   the old bytes are put back from the copy.
//
// A target the user may not write is refused (errno EACCES), whatever the
// folder allows; for root, which may write anything, a file without any write
// bit counts as such unless the caller has asked the user. A symlinked target
// is written through to the file it points to. Every step goes through
// Files().
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tarquel {

// Whether an existing file may be written over.
enum class TargetAccess {
    Missing,         // no file of that name (a new one will be made)
    Writable,        // the user may write it
    ReadOnly,        // the user may not write it: refused
    ReadOnlyForRoot, // root may, but the file has no write bit: ask first
};
TargetAccess AccessOf(const std::string& path);

struct ReplaceOptions {
    // An existing complete copy of the target's old bytes (the backup), which
    // writing in place relies on instead of making its own.
    std::string oldBytesCopy;
    // The user agreed to write over a file without write bits (root only).
    bool overwriteReadOnly = false;
};

class ReplacingFileWriter {
public:
    enum class Strategy { Replace, InPlace };

    ReplacingFileWriter() = default;
    ~ReplacingFileWriter(); // an uncommitted save is undone (see Abort)
    ReplacingFileWriter(const ReplacingFileWriter&) = delete;
    ReplacingFileWriter& operator=(const ReplacingFileWriter&) = delete;

    // Prepares writing target; false when it cannot be written (Refused()
    // when the file may not be written by this user).
    [[nodiscard]] bool Begin(const std::string& target, const ReplaceOptions& options = {});
    // Appends bytes; false (and the writer failed) on any error.
    [[nodiscard]] bool Write(const void* data, size_t count);
    // Makes the new bytes the target's. False when anything failed; the
    // target then holds its old bytes.
    [[nodiscard]] bool Commit();
    // Drops what was written: the temporary file is removed, or the old
    // bytes are put back into a target written in place.
    void Abort();

    bool Failed() const { return failed; }
    bool Refused() const { return refused; }
    Strategy UsedStrategy() const { return strategy; }
    // The file that is actually replaced (the symlink's destination).
    const std::string& RealTarget() const { return realTarget; }

private:
    bool BeginReplace(bool exists, bool& useInPlace);
    bool BeginInPlace(const std::string& oldBytesCopy);
    bool RestoreOldBytes();

    std::string realTarget;
    std::string tempPath; // Replace: the new file; InPlace: our copy of the old bytes
    std::string copyPath; // InPlace: the copy the old bytes are restored from
    std::string notePath; // InPlace: the note of the save for the next start
    int fd = -1;
    uint32_t mode = 0;
    uint32_t owner = 0, group = 0;
    bool failed = false;
    bool refused = false;
    bool touched = false; // InPlace: the target was truncated or written
    Strategy strategy = Strategy::Replace;
    int64_t written = 0;
    int64_t writeBackFrom = 0; // bytes before it were handed to StartWriteBack
    // Bytes written between two StartWriteBack calls.
    static constexpr int64_t WriteBackStep = int64_t{8} << 20;
};

// Copies every byte from the current position of the file open on from to
// the file open on to; false on a read or write error or without a buffer.
bool CopyBytes(int from, int to);

// Writes a whole byte string through a ReplacingFileWriter.
bool ReplaceFileContents(const std::string& target, const std::string& bytes);

// The name template ("...XXXXXX") of the temporary file that a save of target
// writes beside it: ".NAME.tqsave-XXXXXX", recognisably ours.
std::string TemporaryPathFor(const std::string& target);
// Removes temporary files of a save of target that an ended program left
// behind (ours: this user's, regular, named by TemporaryPathFor).
void RemoveStaleTemporaries(const std::string& target);

} // namespace tarquel
