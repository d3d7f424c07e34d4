// One program of the "&Anwendung" menu (section "Progs", keys PRG1..PRG9).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarquel {

struct ExternalProgram {
    std::string menuText;  // required, at most 39 bytes; unique without regard to case
    std::string program;   // required, at most 258 bytes
    std::string arguments; // at most 99 bytes; "%1" stands for the active file
    std::string directory; // at most 258 bytes; made current before the start
    bool askArguments = false;

    bool operator==(const ExternalProgram&) const = default;

    // Reads a settings value "menu;program;arguments;directory;ask" (a "|"
    // escapes the next character of the arguments). Names are lower-cased
    // when lowerCase is set (short-name mode). Nothing without menu text or
    // program.
    static std::optional<ExternalProgram> FromSetting(std::string_view value, bool lowerCase);
    // The settings value: the arguments with "|" and ";" escaped by a "|".
    std::string ToSetting() const;
};

} // namespace tarquel
