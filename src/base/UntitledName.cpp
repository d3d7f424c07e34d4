/*
 * Supplies the title of a window without a file and recognises it again, folding only A to Z.
 */
#include "base/UntitledName.h"

#include "base/StringTable.h"

namespace tarquel {

namespace {}

std::string_view UntitledName() {
    return String(UntitledText);
}

bool IsUntitledName(std::string_view title) {
    std::string_view name = UntitledName();
    // Equal sizes let one index serve both texts in the loop below.
    if (title.size() != name.size()) return false;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (size_t i = 0; i < name.size(); ++i)
        if (lower(title[i]) != lower(name[i])) return false;
    return true;
}

} // namespace tarquel
