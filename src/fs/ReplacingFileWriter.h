// Writes a file so that the target holds either its old bytes or the complete
// new ones, never a mix: the bytes go to a temporary file in the target's
// folder, which is flushed, given the old file's mode and renamed over the
// target; the folder is then flushed too. A symlinked target is written
// through to the file it points to. Every step goes through Files().
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tarquel {

class ReplacingFileWriter {
public:
    ReplacingFileWriter() = default;
    ~ReplacingFileWriter(); // an uncommitted temporary file is removed
    ReplacingFileWriter(const ReplacingFileWriter&) = delete;
    ReplacingFileWriter& operator=(const ReplacingFileWriter&) = delete;

    // Prepares the temporary file for target; false when it cannot be made.
    bool Begin(const std::string& target);
    // Appends bytes; false (and the writer failed) on any error.
    bool Write(const void* data, size_t count);
    // Flushes, sets the mode, renames over the target, flushes the folder.
    // False when anything failed; the target is then untouched.
    bool Commit();
    // Drops the temporary file; the target is untouched.
    void Abort();

    bool Failed() const { return failed; }
    int64_t BytesWritten() const { return written; }
    // The file that is actually replaced (the symlink's destination).
    const std::string& RealTarget() const { return realTarget; }

private:
    std::string realTarget;
    std::string tempPath;
    int fd = -1;
    uint32_t mode = 0;
    bool failed = false;
    int64_t written = 0;
};

// Writes a whole byte string through a ReplacingFileWriter.
bool ReplaceFileContents(const std::string& target, const std::string& bytes);

} // namespace tarquel
