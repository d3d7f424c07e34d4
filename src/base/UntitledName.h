// The title of a document window that has no file yet. Every other title is
// a full path, so the one comparison below (ASCII letters in either case)
// tells the two apart.
#pragma once

#include <string_view>

namespace tarquel {

// "unbenannt" (string 4 of the string table).
std::string_view UntitledName();

bool IsUntitledName(std::string_view title);

} // namespace tarquel
