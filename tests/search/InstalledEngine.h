// The expression engine installed for the span of one test.
#pragma once

#include "base/RegexEngine.h"
#include "search/pcre/PcreEngine.h"

namespace tarquel::test {

struct Installed {
    PcreEngine engine;
    Installed() { InstallRegexEngine(&engine); }
    ~Installed() { InstallRegexEngine(nullptr); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;
};

} // namespace tarquel::test
