// Print rows into a text file instead of onto pages (the hex window's "in
// Te&xtdatei"): each line the window hands over is written followed by CR LF,
// through Files(), in large writes.
#pragma once

#include "text/PrintSink.h"

#include <string>
#include <string_view>

namespace tarquel {

class TextFileSink final : public PrintSink {
public:
    // fd: a file open for writing; the sink does not close it.
    explicit TextFileSink(int fd) : fd(fd) {}
    void PrintLine(std::string_view line) override;
    // Writes what is still buffered; false when any write failed.
    bool Finish();

private:
    void Flush();

    int fd;
    std::string buffer;
    bool failed = false;
};

} // namespace tarquel
