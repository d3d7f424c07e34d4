// Whatever the argument text and the file name, the name must land inside
// exactly one argument, and splitting must never invent or lose one.
//
// Input: byte 0 = length of the argument text, then the text, then the name.
#include "app/ProgramLaunch.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace tarquel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    size_t textLength = data[0] < size - 1 ? data[0] : size - 1;
    std::string text(reinterpret_cast<const char*>(data + 1), textLength);
    std::string name(reinterpret_cast<const char*>(data + 1 + textLength), size - 1 - textLength);
    std::vector<std::string> plain = SplitArguments(text);
    std::vector<std::string> built = BuildArguments(text, &name);
    if (built.size() != plain.size()) std::abort();
    size_t changed = 0;
    for (size_t i = 0; i < built.size(); ++i) {
        if (built[i] == plain[i]) continue;
        ++changed;
        // The one changed argument is the split one with its first "%1"
        // replaced by the whole name.
        size_t at = plain[i].find("%1");
        if (at == std::string::npos) std::abort();
        std::string expected = plain[i];
        expected.replace(at, 2, name);
        if (built[i] != expected) std::abort();
    }
    if (changed > 1) std::abort();
    return 0;
}
