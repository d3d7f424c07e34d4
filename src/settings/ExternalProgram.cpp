#include "settings/ExternalProgram.h"

#include "settings/SettingValue.h"

namespace tarquel {
namespace {

// The text up to the next ";" from pos (blanks after the ";" skipped); pos
// moves past it. npos when nothing is left.
std::string_view Field(std::string_view value, size_t& pos) {
    size_t end = value.find(';', pos);
    std::string_view field = value.substr(pos, end == std::string_view::npos ? end : end - pos);
    if (end == std::string_view::npos) {
        pos = value.size();
    } else {
        pos = end + 1;
        while (pos < value.size() && value[pos] == ' ') ++pos;
    }
    return field;
}

// At most max bytes, never ending inside a UTF-8 character.
std::string_view CutUtf8(std::string_view text, size_t max) {
    if (text.size() <= max) return text;
    while (max > 0 && (static_cast<unsigned char>(text[max]) & 0xC0) == 0x80) --max;
    return text.substr(0, max);
}

std::string Limited(std::string_view text, size_t max, bool lowerCase) {
    text = CutUtf8(text, max);
    return lowerCase ? LowerAscii(text) : std::string(text);
}

} // namespace

std::optional<ExternalProgram> ExternalProgram::FromSetting(std::string_view value,
                                                            bool lowerCase) {
    value = Cut(value, 998);
    ExternalProgram p;
    size_t pos = 0;
    p.menuText = std::string(CutUtf8(Field(value, pos), 39));
    p.program = Limited(Field(value, pos), 258, lowerCase);
    if (p.menuText.empty() || p.program.empty()) return std::nullopt;
    if (pos < value.size()) {
        // A "|" makes the next character literal, so "||" is a bar and "|;"
        // a semicolon inside the arguments.
        std::string args;
        while (pos < value.size() && value[pos] != ';') {
            if (value[pos] == '|' && pos + 1 < value.size()) ++pos;
            args += value[pos++];
        }
        if (pos < value.size()) {
            ++pos;
            while (pos < value.size() && value[pos] == ' ') ++pos;
        }
        p.arguments = Limited(args, 99, lowerCase);
    }
    if (pos < value.size()) p.directory = Limited(Field(value, pos), 258, lowerCase);
    if (pos < value.size()) p.askArguments = value[pos] != '0';
    return p;
}

std::string ExternalProgram::ToSetting() const {
    std::string out = menuText + ";" + program + ";";
    for (char c : arguments) {
        if (c == '|' || c == ';') out += '|';
        out += c;
    }
    out += ";" + directory + ";" + (askArguments ? "1" : "0");
    return out;
}

} // namespace tarquel
