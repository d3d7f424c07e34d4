// The lines of a global search's result document and how the result window
// reads them back:
//   "-  path"   a text file with hits      "+  path"   another file with hits
//   "*  path"   a listed file, or one that could not be read
//   "######   Zugriff auf Datei nicht erlaubt !   ######" after an unreadable one
//   "%6ld: "    line number and the whole line of a hit in a text file
//   "x%08lX: "  offset and a snippet of a hit in another file
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarquel {

inline constexpr std::string_view AccessLine =
    "######   Zugriff auf Datei nicht erlaubt !   ######";

// The file's facts for "zusätzliche Dateiangaben".
struct HitFileFacts {
    int64_t size = 0;
    int day = 1, month = 1, year = 1980, hour = 0, minute = 0;
    bool readOnly = false;
};

// kindMark: '-', '+' or '*'.
std::string FileLine(char kindMark, std::string_view path, const HitFileFacts* facts);
// "%6ld: " for line number (from 1).
std::string TextHitPrefix(int64_t lineNumber);
// "x%08lX: " for a file offset (at least 8 hexadecimal digits).
std::string ByteHitPrefix(int64_t offset);

// Where a snippet of a byte hit starts and how long it is: 16 bytes before
// the hit (the file's start when closer), P / 10 * 10 + 56 bytes, shorter at
// the file's end.
struct SnippetSpan {
    int64_t start = 0;
    int64_t length = 0;
};
SnippetSpan SnippetFor(int64_t hitOffset, int64_t patternLength, int64_t fileSize);
// Zero bytes, tabs and line ends of a snippet become blanks, so that each
// hit stays one result line.
void CleanSnippet(std::string& bytes);

// A line of a UTF-8 file as the result window (ANSI) shows it: each
// character as its ANSI byte, one the set lacks (and an invalid byte) as the
// stand-in "\xA4" (the currency sign), the byte-order mark as nothing. So a
// character is one shown column; columns (when given) gets the shown column
// of every byte of the line and of its end (size + 1 entries).
inline constexpr char ShownLacking = '\xA4';
std::string ShownUtf8Line(std::string_view utf8, std::vector<int32_t>* columns);

// A file or folder name as the result window shows it: a UTF-8 name by its
// characters as ShownUtf8Line shows them, any other name as its bytes.
std::string ShownName(std::string_view path);

// The names whose shown form differs from their bytes, by result line (the
// file line's index): what opening such a line takes.
using RealNames = std::map<int32_t, std::string>;

// What a result line leads to when it is opened.
struct HitTarget {
    enum class Kind { None, AccessLine, TextFile, BinaryFile, TextHit, ByteHit };
    Kind kind = Kind::None;
    int64_t position = -1; // 0-based line or file offset; -1 none or unreadable
};
HitTarget ClassifyResultLine(std::string_view line);
// The path of a file line (from its fourth byte up to a tab or its end).
std::string PathOfFileLine(std::string_view line);
bool IsFileLine(std::string_view line);

// The result window's title: Grep: "text" (the specifications without one).
std::string GrepTitle(std::string_view searchText, std::string_view fileSpecs);

} // namespace tarquel
