// The texts of the status-line fields, formatted as the fields show them.
// All results are UTF-8.
#pragma once

#include "base/Charset.h"

#include <cstdint>
#include <string>

namespace tarquel {

// Facts about a document's file. size -1 = no information (nothing shown).
struct StatusFileFacts {
    int64_t size = -1;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0; // local time of the last change
    bool readOnly = false;
};

// Line and column counted from 1: "%6lu:%3u".
std::string CaretText(uint32_t line, uint32_t column);
// A result-window line counted from 1: "%6lu".
std::string ResultLineText(uint32_t line);
// Byte offset of the hex caret: at least eight upper-case hexadecimal digits.
std::string HexOffsetText(uint64_t offset);
// The byte under the hex caret: hexadecimal, decimal and the character between
// double quotes, decoded through the OEM set when dos, else ANSI. Byte 0 shows
// two double quotes alone; control codes show their visible pictures so the
// field stays one line. byte < 0 (no byte) gives "".
std::string HexByteText(int byte, bool dos);
std::string InsertModeText(bool insert); // "Einfügen" / "Überschr."
std::string ModifiedText(bool modified); // "geändert!" / ""
// Hex and result windows: 0 "VIEW", 1 "EDIT", 2 "LIST"; any other value "".
std::string ModeText(int mode);
std::string CharsetText(bool dos);    // "DOS" / "WIN"
std::string CharsetText(Charset set); // "WIN" / "DOS" / "UTF8"
// "  <size> Byte     dd.mm.yyyy     h:mm" and "     RO" when read-only; "" without facts.
std::string FileFactsText(const StatusFileFacts& facts);
// "<n> Datei(en)" / "<n> Textstelle(n)"; "" while unknown (n < 0).
std::string FileCountText(int32_t count);
std::string HitCountText(int32_t count);
// " Gesucht in:   <where>"; "" when the search has nothing to show there.
std::string SearchedInText(const std::string& where);

} // namespace tarquel
