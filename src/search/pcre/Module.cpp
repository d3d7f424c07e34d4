// The entry point of the loadable expression module: the program looks it up
// by name after loading the module from its own folder.
#include "search/pcre/PcreEngine.h"

extern "C" __attribute__((visibility("default"))) tarquel::RegexEngine* TarquelRegexEngine() {
    static tarquel::PcreEngine engine;
    return &engine;
}
