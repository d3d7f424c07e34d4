// Text put into markup (the help's rich text, the desktop menu's XML files):
// "&", "<", ">" and '"' as their entities, everything else as it is. Enough
// for element text and for attribute values in double quotes.
#pragma once

#include <string>
#include <string_view>

namespace tarquel {

void AppendEscapedMarkup(std::string& out, std::string_view text);
std::string EscapeMarkup(std::string_view text);

} // namespace tarquel
