// Loading the optional expression module. The module "tqregex.so" lies in
// the program's own folder; when it is there and has its entry point, its
// engine becomes the installed one (InstalledRegexEngine). Without it the
// program runs on and every regular-expression option stays hidden.
#pragma once

#include <string>

namespace tarquel {

inline constexpr const char* RegexModuleName = "tqregex.so";

// The folder of the running program (from /proc/self/exe), with a trailing
// "/"; empty when it cannot be told.
std::string ProgramFolder();

// Loads folder + RegexModuleName once and installs its engine; true when an
// engine is installed afterwards. The module stays loaded for the program's
// life (the engine's code must outlive every compiled expression).
bool LoadRegexModule(const std::string& folder);

} // namespace tarquel
