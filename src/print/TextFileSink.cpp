/*
 * Gathers lines in a buffer and writes it out in blocks. Finish must run before the file is
 * closed, since the destructor writes nothing.
 */
#include "print/TextFileSink.h"

#include "fs/FileSystem.h"

namespace tarquel {
namespace {
constexpr size_t FlushSize = 64 * 1024;
}

void TextFileSink::PrintLine(std::string_view line) {
    if (failed) return;
    buffer.append(line);
    buffer += "\r\n";
    if (buffer.size() >= FlushSize) Flush();
}

void TextFileSink::Flush() {
    size_t done = 0;
    while (!failed && done < buffer.size()) {
        int64_t n = Files().Write(fd, buffer.data() + done, buffer.size() - done);
        // A write may take just a part; zero counts as failure, or the loop might not end.
        if (n <= 0)
            failed = true;
        else
            done += static_cast<size_t>(n);
    }
    buffer.clear();
}

bool TextFileSink::Finish() {
    Flush();
    return !failed;
}

} // namespace tarquel
