// The program's numbered user texts. Every text the user sees comes from here
// by number (menu help = the command's id, tooltip = id + 1000). Texts are
// UTF-8; document bytes are converted for display elsewhere (CodePage.h).
#pragma once

#include <string>
#include <string_view>

namespace tarquel {

// The text with this number; empty when the table has none.
std::string_view String(int id);

// The product name, ": " and string id: the caption of every dialog and box.
std::string Caption(int id);

} // namespace tarquel
