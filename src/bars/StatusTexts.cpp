/*
 * Turns the values behind the status-line fields into UTF-8 text. Numbers go through snprintf into
 * local buffers, fixed words come from the string table, and the hex byte field also decodes its
 * byte through the OEM or ANSI set. The functions keep no state and do not depend on each other's
 * order. Several return an empty string for an unknown value, which leaves the field blank.
 */
#include "bars/StatusTexts.h"

#include "base/CodePage.h"
#include "base/StringTable.h"

#include <cinttypes>
#include <cstdio>

namespace tarquel {

namespace {

constexpr int StrInsert = 33, StrOverwrite = 34, StrModified = 35;
constexpr int StrEdit = 43, StrView = 44, StrList = 45, StrWin = 46, StrDos = 47;

std::string Str(int id) {
    return std::string(String(id));
}

// The character a byte stands for, as UTF-8 that draws as one visible
// character in a one-line field: control codes become their pictures.
std::string VisibleCharacter(unsigned char byte, bool dos) {
    const char32_t c = dos ? OemToUnicode(byte) : AnsiToUnicode(byte);
    // The tests look at the decoded character, not the byte. The control pictures follow the order
    // of the codes, so c = 0x0A gives the bytes E2 90 8A, which is U+240A.
    if (c < 0x20) return {'\xE2', '\x90', static_cast<char>(0x80 + c)}; // U+2400 + c
    if (c == 0x7F) return "\xE2\x90\xA1";                               // U+2421 "DEL"
    if (c >= 0x80 && c < 0xA0) return "\xEF\xBF\xBD";                   // U+FFFD, unassigned
    const char one = static_cast<char>(byte);
    return dos ? OemToUtf8({&one, 1}) : AnsiToUtf8({&one, 1});
}

} // namespace

std::string CaretText(uint32_t line, uint32_t column) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%6lu:%3u", static_cast<unsigned long>(line), column);
    return buffer;
}

std::string ResultLineText(uint32_t line) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%6lu", static_cast<unsigned long>(line));
    return buffer;
}

std::string HexOffsetText(uint64_t offset) {
    char buffer[24];
    // 255 gives "000000FF"; offsets above 32 bits grow to at most 16 digits.
    std::snprintf(buffer, sizeof buffer, "%08" PRIX64, offset);
    return buffer;
}

std::string HexByteText(int byte, bool dos) {
    // Also keeps the cast to unsigned char below from losing bits.
    if (byte < 0 || byte > 255) return {};
    char buffer[24];
    // Byte 65 gives 41 /  65 / "A", the decimal part padded to three places.
    std::snprintf(buffer, sizeof buffer, "%02X / %3u / ", static_cast<unsigned>(byte),
                  static_cast<unsigned>(byte));
    std::string text = buffer;
    text += '"';
    if (byte != 0) text += VisibleCharacter(static_cast<unsigned char>(byte), dos);
    text += '"';
    return text;
}

std::string InsertModeText(bool insert) {
    return Str(insert ? StrInsert : StrOverwrite);
}

std::string ModifiedText(bool modified) {
    return modified ? Str(StrModified) : std::string();
}

std::string ModeText(int mode) {
    switch (mode) {
    case 0:
        return Str(StrView);
    case 1:
        return Str(StrEdit);
    case 2:
        return Str(StrList);
    default:
        return {};
    }
}

std::string CharsetText(bool dos) {
    return Str(dos ? StrDos : StrWin);
}

std::string CharsetText(Charset set) {
    // UTF-8 goes first because the bool overload knows only two sets; anything but Oem then shows
    // as WIN.
    if (set == Charset::Utf8) return "UTF8";
    return CharsetText(set == Charset::Oem);
}

std::string FileFactsText(const StatusFileFacts& f) {
    if (f.size < 0) return {};
    char buffer[128];
    // Day, month and minute get a leading zero but the hour does not, so 9 hours 7 minutes shows
    // as 9:07.
    std::snprintf(buffer, sizeof buffer, "  %" PRId64 " Byte     %02d.%02d.%d     %d:%02d%s",
                  f.size, f.day, f.month, f.year, f.hour, f.minute, f.readOnly ? "     RO" : "");
    return buffer;
}

std::string FileCountText(int32_t count) {
    // Only negative counts are unknown; 0 is shown as a number.
    if (count < 0) return {};
    return std::to_string(count) + " Datei(en)";
}

std::string HitCountText(int32_t count) {
    if (count < 0) return {};
    return std::to_string(count) + " Textstelle(n)";
}

std::string SearchedInText(const std::string& where) {
    if (where.empty()) return {};
    return " Gesucht in:   " + where;
}

} // namespace tarquel
