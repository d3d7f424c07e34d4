/*
 * Turns the installer's entries into source and target pairs, then copies them one after another.
 * BuildCopyPlan checks and sizes the sources without touching a target. CopyAll takes its byte
 * total from that plan and hands each job to CopyOne, which advances the shared doneBytes. Report
 * passes both counts to the progress object, whose false answer ends the copy.
 */
#include "install/FileCopier.h"

#include "base/Progress.h"
#include "fs/FileReading.h"
#include "fs/FileSystem.h"
#include "fs/ReplacingFileWriter.h"

#include <algorithm>
#include <memory>

namespace tarquel {
namespace {

std::string ParentOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

} // namespace

// Recurses upwards before creating anything; it ends at an existing path, at "/" (its own parent)
// or at ".". With only /a present, /a/b/c creates /a/b, then /a/b/c, and made gets them in that
// order. An existing path that is no folder gives false.
bool MakeFolders(const std::string& folder, uint32_t mode, std::vector<std::string>* made) {
    FileStat st;
    if (Files().Stat(folder, st)) return st.isDirectory;
    std::string parent = ParentOf(folder);
    if (parent != folder && parent != "." && !MakeFolders(parent, mode, made)) return false;
    if (Files().MakeDirectory(folder, mode)) {
        if (made) made->push_back(folder);
        return true;
    }
    // Another process may have made it meanwhile.
    return Files().Stat(folder, st) && st.isDirectory;
}

CopyPlan BuildCopyPlan(const std::vector<std::string>& entries, const InstallPlaces& places) {
    CopyPlan plan;
    for (const std::string& entry : entries) {
        CopyJob job;
        job.target = ResolveEntry(entry, places);
        job.source = SourceOf(job.target, places.source);
        FileStat st;
        // The first source that is absent or not a regular file ends the plan, so jobs and
        // totalBytes then cover only the entries before it. Check missing before using them.
        if (!Files().Stat(job.source, st) || !st.isRegular) {
            plan.missing = job.source;
            return plan;
        }
        plan.totalBytes += st.size;
        plan.jobs.push_back(std::move(job));
    }
    // Nothing to copy at all counts as a missing disk, naming the last file.
    if (plan.totalBytes == 0 && !plan.jobs.empty()) plan.missing = plan.jobs.back().source;
    return plan;
}

FileCopier::FileCopier(Progress& progress, OverwriteQuestion ask, ShowFiles show)
    : progress(progress), ask(std::move(ask)), show(std::move(show)) {}

bool FileCopier::Report() {
    return progress.Step(doneBytes, totalBytes);
}

CopyResult FileCopier::CopyAll(const CopyPlan& plan, std::string& failedPath) {
    totalBytes = plan.totalBytes;
    doneBytes = 0;
    for (const CopyJob& job : plan.jobs) {
        CopyResult result = CopyOne(job);
        if (result == CopyResult::Done) continue;
        if (result == CopyResult::SourceProblem) failedPath = job.source;
        if (result == CopyResult::TargetProblem) failedPath = job.target;
        return result;
    }
    return CopyResult::Done;
}

CopyResult FileCopier::CopyOne(const CopyJob& job) {
    FileSystem& fs = Files();
    FileStat source;
    if (!fs.Stat(job.source, source) || !source.isRegular) return CopyResult::SourceProblem;
    if (show) show(job.source, job.target);

    FileStat existing;
    if (fs.Stat(job.target, existing)) {
        // Installing from the target folder onto itself: nothing to do.
        bool same = existing.device == source.device && existing.inode == source.inode;
        // The order of the tests matters: the question is put only for a regular file that is not
        // the source itself. Device and inode decide that, so a second path to the same file
        // counts as the same.
        if (same || !existing.isRegular || !ask(job.target)) {
            if (!existing.isRegular && !same) return CopyResult::TargetProblem;
            doneBytes += existing.size;
            return Report() ? CopyResult::Done : CopyResult::Aborted;
        }
        // A rename needs write permission on the folder, not on the file it replaces, so a
        // read-only target has to be caught here.
        if (!fs.IsWritable(job.target)) return CopyResult::TargetProblem;
    }

    if (!MakeFolders(ParentOf(job.target))) return CopyResult::TargetProblem;
    int in = fs.Open(job.source, OpenRead);
    if (in < 0) return CopyResult::SourceProblem;
    FileCloser closeIn(in);

    ReplacingFileWriter writer;
    if (!writer.Begin(job.target)) return CopyResult::TargetProblem;
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[BlockSize]);
    if (!buffer) return CopyResult::TargetProblem;
    for (;;) {
        // Reporting before each read lets the user stop between blocks. With full reads, a 70000
        // byte file reports 0, 32767, 65534 and 70000 of its own bytes here, the last before the
        // read that finds the end.
        if (!Report()) {
            writer.Abort();
            return CopyResult::Aborted;
        }
        int64_t got = fs.Read(in, buffer.get(), BlockSize);
        if (got < 0) {
            writer.Abort();
            return CopyResult::SourceProblem;
        }
        if (got == 0) break;
        if (!writer.Write(buffer.get(), static_cast<size_t>(got))) {
            writer.Abort();
            return CopyResult::TargetProblem;
        }
        doneBytes += got;
    }
    if (!writer.Commit()) return CopyResult::TargetProblem;
    // The program files must stay executable: the target takes the source's
    // permission bits (a replaced file would otherwise keep its old ones).
    int out = fs.Open(job.target, OpenRead);
    if (out < 0) return CopyResult::TargetProblem;
    // The mask keeps the permission, set-id and sticky bits and drops anything above them: 0100755
    // becomes 0755.
    bool moded = fs.ChangeMode(out, source.mode & 07777);
    fs.Close(out);
    if (!moded) return CopyResult::TargetProblem;
    written.push_back(job.target);
    return Report() ? CopyResult::Done : CopyResult::Aborted;
}

} // namespace tarquel
