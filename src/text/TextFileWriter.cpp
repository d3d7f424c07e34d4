/*
 * Joins lines with line ends and gathers them in a buffer, which goes to the output when the next
 * piece would not fit. Create must succeed before WriteLine, and Finish writes the rest and
 * commits. The first failure stays in state, so each later WriteLine fails and Finish aborts the
 * output.
 */
#include "text/TextFileWriter.h"

#include <cstring>
#include <new>

namespace tarquel {

TextFileWriter::TextFileWriter(int lineEndKind) : lineEnd(LineEnd(lineEndKind)) {}

TextFileWriter::~TextFileWriter() = default;

std::string_view TextFileWriter::LineEnd(int lineEndKind) {
    switch (lineEndKind) {
    case 1:
        return "\n";
    case 2:
        return "\r";
    default:
        return "\r\n";
    }
}

bool TextFileWriter::Create(const std::string& path, const ReplaceOptions& options) {
    if (!out.Begin(path, options)) {
        state = LoadStatus::CreateFailed;
        return false;
    }
    buffer.reset(new (std::nothrow) char[BufferSize]);
    if (!buffer) {
        out.Abort();
        state = LoadStatus::OutOfMemory;
        return false;
    }
    created = true;
    return true;
}

bool TextFileWriter::Flush() {
    if (fill && !out.Write(buffer.get(), fill)) {
        state = LoadStatus::WriteFailed;
        return false;
    }
    fill = 0;
    return true;
}

bool TextFileWriter::WriteLine(std::string_view line) {
    if (!created || state != LoadStatus::Ok) {
        if (state == LoadStatus::Ok) state = LoadStatus::WriteFailed;
        return false;
    }
    // The line end goes in front of each line but the first, so the last gets none: "a" then "b"
    // with CR LF need 1 and 3 bytes.
    size_t need = line.size() + (firstLine ? 0 : lineEnd.size());
    if (fill + need > BufferSize && !Flush()) return false;
    // Such a need also made the test above flush, so the buffer is empty here and writing directly
    // keeps the order.
    if (need > BufferSize) {
        // Longer than the whole buffer: straight to the file.
        if ((!firstLine && !out.Write(lineEnd.data(), lineEnd.size())) ||
            !out.Write(line.data(), line.size())) {
            state = LoadStatus::WriteFailed;
            return false;
        }
        firstLine = false;
        return true;
    }
    if (!firstLine) {
        std::memcpy(buffer.get() + fill, lineEnd.data(), lineEnd.size());
        fill += lineEnd.size();
    }
    firstLine = false;
    // An empty view may hold a null pointer, which memcpy must not be given.
    if (!line.empty()) {
        std::memcpy(buffer.get() + fill, line.data(), line.size());
        fill += line.size();
    }
    return true;
}

bool TextFileWriter::Finish() {
    if (!created || state != LoadStatus::Ok) {
        out.Abort();
        if (state == LoadStatus::Ok) state = LoadStatus::WriteFailed;
        return false;
    }
    if (!Flush() || !out.Commit()) {
        out.Abort();
        state = LoadStatus::WriteFailed;
        return false;
    }
    // A later WriteLine now fails with WriteFailed instead of buffering text after the commit.
    created = false;
    return true;
}

} // namespace tarquel
