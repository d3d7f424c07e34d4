// The file operations that the rest of the program uses wherever a file name
// may be long: file facts, long-name form of a path, rename and delete, the
// current directory and directory existence. All of them go through Files().
//
// Two name behaviours are selectable for the whole run: with longNames (the
// default) names keep their case everywhere; without it (environment
// variable TARQUL_SHORT_NAMES=1) names are shown and compared in lower case
// and appear in capitals in messages.
#pragma once

#include "fs/FileInfo.h"

#include <string>
#include <string_view>

namespace tarquel {

// Process-wide values, set by InitFileSystemLayer and read everywhere.
extern bool longNames; // long names in use: names keep their case
extern bool isWin95;   // the newer look (flat toolbar, size grip); always on here

// Called once at start; later calls do nothing. Reads TARQUL_SHORT_NAMES.
void InitFileSystemLayer();

// Without longNames: the UTF-8 name in lower case (every letter that the
// ANSI code page holds in both cases); with it: the name unchanged. For
// lists and titles.
std::string NameForDisplay(std::string_view name);
// Without longNames: the name in capitals by the same rule; with it
// unchanged. For messages.
std::string NameForMessage(std::string_view name);

// The path with each existing component spelt as it is on disk. With long
// names only an exact match counts (another case names another file); in the
// short-name mode, where case does not count, a component without an exact
// match takes the first entry of its directory that equals it without regard
// to case. A component that is not found (and everything after it) stays as
// typed; leading blanks are skipped; a relative path stays relative.
// ToLongName follows the process's mode and always succeeds.
bool ToLongName(std::string_view name, std::string& out);
std::string SpellAsOnDisk(std::string_view name, bool exactCase);

// Fills info from the file (links followed): size, readOnly (not writable by
// this process) and the local date and time of the last change. When the file
// does not exist the record is left unchanged and the result is false.
bool GetFileInfo(const std::string& name, FileInfo& info);

// Renames from over to (an existing file "to" is replaced in one step).
bool RenameFile(const std::string& from, const std::string& to);
// Deletes a file (not a directory).
bool DeleteFile(const std::string& name);

// The current directory; false (out unchanged) when it cannot be determined.
bool GetCurrentDir(std::string& out);
bool SetCurrentDir(const std::string& path);

// True when path names an existing directory (links followed).
bool DirectoryExists(const std::string& path);

} // namespace tarquel
