// What the global search reports while it runs: the progress dialog counts
// listed files and hits and moves its bar; KeepGoing lets pending events run
// and is false once the user pressed "Abbruch".
#pragma once

#include <cstdint>

namespace tarquel {

class GrepMonitor {
public:
    virtual ~GrepMonitor() = default;
    virtual void FileListed() {}
    virtual void HitFound() {}
    // searched of listed files are done.
    virtual void FilesSearched(int64_t searched, int64_t listed) { (void)searched, (void)listed; }
    [[nodiscard]] virtual bool KeepGoing() { return true; }
};

} // namespace tarquel
