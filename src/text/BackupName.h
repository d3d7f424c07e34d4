// The backup file of a save and the rename that the file commands use.
#pragma once

#include <string>

namespace tarquel {

class LineStore;

// Longest backup path the program makes (characters).
constexpr size_t MaxBackupNameLength = 259;

// path with the extension of its file name replaced by ".BAK", or ".BAK"
// appended when the file name has none. "/" separates folders; a dot in a
// folder name is no extension, and neither is the leading dot of a hidden
// file (".profile" becomes ".profile.BAK", so hidden files do not share one
// ".BAK"). Empty when the result would exceed MaxBackupNameLength: cutting a
// path short would name some other file.
std::string MakeBackupName(const std::string& path);

// Renames from to to, deleting a file named to first (its absence is no
// error); nothing to do when the names are equal. When from is document's
// own file its held descriptor is closed for the rename and the document's
// file reopened afterwards. False when the rename failed.
bool RenameFile(const std::string& from, const std::string& to, LineStore* document = nullptr);

} // namespace tarquel
