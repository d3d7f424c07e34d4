// Where the program and the installer find their own files (the help, the
// read-me, the default settings, the picture). Three layouts keep them:
//   the build tree and a per-user installation: everything in the program's
//     folder;
//   an installation below a prefix (the system package: /usr): the programs
//     in prefix/lib/tarqul, the architecture-independent files in
//     prefix/share/tarqul;
//   the build tree's bin/ with the generated files in build/share/tarqul.
#pragma once

#include <string>
#include <vector>

namespace tarquel {

// The folders looked in for the program in programFolder (no trailing "/"
// needed), in this order: programFolder, its parent's share/tarqul, its
// grandparent's share/tarqul.
std::vector<std::string> DataFolders(const std::string& programFolder);

// The first of DataFolders(programFolder) that holds a regular file name
// (through Files()); empty when none does.
std::string FindDataFile(const std::string& programFolder, const std::string& name);

} // namespace tarquel
