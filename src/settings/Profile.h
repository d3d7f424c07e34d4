// An initialisation file in the profile format: "[Section]" lines and
// "key=value" lines. Sections and keys are found without regard to case
// (ASCII letters); blanks around names and values do not count. Everything
// this class is not asked to change - other sections, other keys, comments,
// blank lines, the line ends and any stray bytes - is written back byte for
// byte. Writing no value deletes a key; deleting a section removes every
// section of that name. Lookups are hashed, so reading a file and answering
// all the program's questions stays linear in the file's size.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarquel {

class Profile {
public:
    // Replaces the contents by the parsed bytes.
    void Parse(std::string_view bytes);
    // The bytes of the file as it stands now.
    std::string Serialise() const;

    // The value of the first key of that name in the first section of that
    // name, without the blanks around it and without the double quotes
    // around it, if any; nullopt when there is none.
    // The view stays valid until the profile is changed.
    std::optional<std::string_view> Get(std::string_view section, std::string_view key) const;
    bool HasSection(std::string_view section) const;

    // Sets the value of the key (the first of that name; later duplicates in
    // the section go), adding the key at the end of the section's keys and the
    // section at the end of the file when needed. A value with blanks at its
    // ends, or in quotes itself, is written in double quotes. Refused (false,
    // nothing changed) when a name holds a line break or a zero byte, the
    // value a line feed or a zero byte, the section name "]", or the key "="
    // or a leading "[" or ";": bytes that would make the file read back
    // differently.
    bool Set(std::string_view section, std::string_view key, std::string_view text);
    // Deletes every key of that name in the section; true when one existed.
    bool Delete(std::string_view section, std::string_view key);
    // Deletes every section of that name with all its lines.
    bool DeleteSection(std::string_view section);

    bool Changed() const { return changed; }
    // Makes in other (a fresh reading of the same file) every change made
    // here since Parse, in order, so that lines changed in the file by
    // someone else meanwhile stay as they are there.
    void ReplayChangesOnto(Profile& other) const;

private:
    // None: last line without an end; Cr: a file whose lines end in CR only.
    enum class LineEnd : unsigned char { None, Lf, CrLf, Cr };
    struct Line {
        std::string text; // as in the file, without its line end
        LineEnd end = LineEnd::None;
        size_t keyBegin = 0, keyLength = 0;     // key part, for key lines
        size_t valueBegin = 0, valueLength = 0; // value part, for key lines
        bool isKey = false;
        bool deleted = false;
    };
    struct Section {
        std::string name;        // as written in the header; empty for the preamble
        std::vector<Line> lines; // the header line first (except the preamble)
        std::unordered_map<std::string, size_t> keys; // folded key -> first line
        bool deleted = false;
    };

    bool SetValue(std::string_view section, std::string_view key, std::string_view text);
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteWholeSection(std::string_view section);
    Section* Find(std::string_view section);
    const Section* Find(std::string_view section) const;
    static void ParseKey(Line& line);
    static void AddKey(Section& s, size_t index);
    LineEnd NewLineEnd() const { return newEnd; }
    static size_t EndSize(LineEnd e) { return e == LineEnd::CrLf ? 2 : e == LineEnd::None ? 0 : 1; }

    struct Change {
        enum class Kind : unsigned char { Set, Delete, DeleteSection } kind;
        std::string section, key, value;
    };

    std::vector<Section> sections;                              // sections[0] is the preamble
    std::unordered_map<std::string, std::vector<size_t>> index; // folded name -> sections
    LineEnd newEnd = LineEnd::Lf; // new lines end like the file's first line
    bool crOnly = false;          // the file ends its lines with CR alone
    bool byteOrderMark = false;   // the file starts with the UTF-8 mark (kept)
    bool changed = false;
    std::vector<Change> changes; // since Parse, for ReplayChangesOnto
};

} // namespace tarquel
