// The wording of the error box that the file commands show (stop icon, OK
// button); the box itself is shown by the windows.
#pragma once

#include <string>

namespace tarquel {

struct FileErrorBox {
    std::string text;    // UTF-8
    std::string caption; // "Tarquel: Datei öffnen" and the like
};

// Longest box text, in characters.
constexpr size_t MaxFileErrorLength = 400;

// The path with the folders between the second "/" and the last folder cut
// out when it holds more than three "/": "/a/b/c/d.txt" -> "/a/.../c/d.txt".
std::string ShortenPathForMessage(const std::string& path);

// The box for a file that cannot be opened (opening true: "geöffnet") or
// saved ("gespeichert"); insertOrBlock picks the caption "Datei einfügen"
// resp. "Block speichern unter" instead of "Datei öffnen" resp. "Datei
// speichern". messageId is 52 to 55; 54 is shown without "Die Datei ". The
// path appears in capitals unless longNames.
FileErrorBox FileErrorText(const std::string& path, int messageId, bool opening, bool insertOrBlock,
                           bool longNames);

} // namespace tarquel
