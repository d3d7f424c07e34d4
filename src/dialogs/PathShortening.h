// Shortening a directory path to a display width for the recent-directory
// list: the component after the first "/" becomes "...", then the components
// after it go one by one ("/home/anna/texte/briefe", "/.../anna/texte/briefe",
// "/.../texte/briefe", "/.../briefe") until the text fits or only the last
// component is left.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tarquel {

// width measures a text in the caller's unit (pixels in the dialog).
std::string ShortenPathToWidth(std::string_view path, int maxWidth,
                               const std::function<int(std::string_view)>& width);

} // namespace tarquel
