// The one spelling of a file name that titles, the recent-files list and the
// "already open?" test compare.
#pragma once

#include <string>
#include <string_view>

namespace tarquel {

// Blanks before the name are skipped; a relative name (or one starting with
// "~") is made absolute against currentDirectory, "." and ".." resolved.
// With long names the path is taken as typed (another case is another file);
// without them a component in another case takes its spelling on disk
// (titles show it in lower case).
std::string NormaliseFileName(std::string_view name, std::string_view currentDirectory,
                              bool withLongNames);
// The same with the process's current directory.
std::string NormaliseFileName(std::string_view name);

// Whether two normalised names name the same file. Linux file names are
// case-sensitive, so with long names they must be equal; without long names
// (everything in lower case) the case of ASCII letters does not count.
bool SameFileName(std::string_view a, std::string_view b, bool withLongNames);

// Whether two absolute names lead to the same existing file (device and
// inode, links followed): a link or another spelling of an open file.
bool SameFileOnDisk(const std::string& a, const std::string& b);

// The part after the last "/".
std::string_view FilePart(std::string_view path);

} // namespace tarquel
