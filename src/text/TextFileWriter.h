// Writes lines to a text file through a ReplacingFileWriter, buffered, with
// the chosen line end between lines and none after the last. Nothing reaches
// the target until Finish succeeds.
#pragma once

#include "fs/ReplacingFileWriter.h"
#include "text/LoadStatus.h"

#include <memory>
#include <string>
#include <string_view>

namespace tarquel {

class TextFileWriter {
public:
    // Bytes collected before each write to the file.
    static constexpr size_t BufferSize = size_t{1} << 20;

    // lineEndKind: 0 CR LF (Dos/Win), 1 LF (Unix), 2 CR (Mac); any other
    // value counts as 0.
    explicit TextFileWriter(int lineEndKind);
    ~TextFileWriter(); // without a successful Finish the target is untouched

    static std::string_view LineEnd(int lineEndKind);

    // Prepares the output for path; false with status CreateFailed (the file
    // cannot be made) or OutOfMemory (no buffer).
    bool Create(const std::string& path, const ReplaceOptions& options = {});
    // Appends a line (an empty or null view writes nothing but still gets its
    // line end before the next line); false with status WriteFailed.
    bool WriteLine(std::string_view line);
    // Writes what is buffered and replaces the target; false with status
    // WriteFailed.
    bool Finish();

    LoadStatus status() const { return state; }
    // The file actually replaced (a symlinked target's destination).
    const std::string& RealTarget() const { return out.RealTarget(); }

private:
    bool Flush();

    ReplacingFileWriter out;
    std::unique_ptr<char[]> buffer;
    size_t fill = 0;
    std::string_view lineEnd;
    bool firstLine = true;
    bool created = false;
    LoadStatus state = LoadStatus::Ok;
};

} // namespace tarquel
