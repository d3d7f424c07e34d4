// The program's version and copyright, compiled in (the information dialog
// shows them).
#pragma once

#include <string>

namespace tarquel {

std::string ProgramVersion();   // "1.0.0"
std::string ProgramCopyright(); // lines separated by "\n"

} // namespace tarquel
