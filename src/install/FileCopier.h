// The installer's copy of its file list. Each target is replaced in one step
// (a temporary file beside it, every write checked, flushed, renamed over the
// target), so an "Abbruch", a full disk or a crash leaves each target either
// with its old bytes or with the complete new ones. Every file operation goes
// through Files(), so tests can make any step fail.
#pragma once

#include "install/InstallPlaces.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tarquel {

class Progress;

struct CopyJob {
    std::string source;
    std::string target;
};

struct CopyPlan {
    std::vector<CopyJob> jobs; // in table order
    int64_t totalBytes = 0;    // sum of the sources' sizes
    // The first source that does not exist (or, when all sources together
    // are empty, the last one); empty when the plan can be copied.
    std::string missing;
};

// Resolves every entry and sizes its source.
CopyPlan BuildCopyPlan(const std::vector<std::string>& entries, const InstallPlaces& places);

enum class CopyResult {
    Done,          // copied, or skipped (same file, or the user kept the old one)
    SourceProblem, // the source cannot be read
    TargetProblem, // the target cannot be created or written
    Aborted        // "Abbruch": this target is untouched
};

class FileCopier {
public:
    // Asked before an existing target is replaced; true = replace it.
    using OverwriteQuestion = std::function<bool(const std::string& target)>;
    // Told which file is being copied (the progress dialog's "Von:"/"Nach:").
    using ShowFiles = std::function<void(const std::string& source, const std::string& target)>;

    FileCopier(Progress& progress, OverwriteQuestion ask, ShowFiles show = {});

    // Copies every job in order until one fails or the user stops. failedPath
    // names the source (SourceProblem) or target (TargetProblem).
    [[nodiscard]] CopyResult CopyAll(const CopyPlan& plan, std::string& failedPath);
    [[nodiscard]] CopyResult CopyOne(const CopyJob& job);

    // The targets written so far (not the skipped ones), in order.
    const std::vector<std::string>& Written() const { return written; }

    static constexpr size_t BlockSize = 32767;

private:
    bool Report();

    Progress& progress;
    OverwriteQuestion ask;
    ShowFiles show;
    int64_t totalBytes = 0;
    int64_t doneBytes = 0;
    std::vector<std::string> written;
};

// Creates folder and any missing parents (mode 0755, the settings folder
// 0700 is made by the caller); true when it exists as a folder afterwards.
// made, when given, gets the folders it created, outermost first.
bool MakeFolders(const std::string& folder, uint32_t mode = 0755,
                 std::vector<std::string>* made = nullptr);

} // namespace tarquel
