/*
 * Moves the settings between a Settings structure and a file of sections and keys in the user's
 * configuration folder. Read parses the file into the profile held in data and notes in mayWrite
 * whether it may be replaced. LoadSettings and LoadFileGroups then turn the profile's text into
 * fields, and SaveSettings and SaveFileGroups put fields back as text without touching the disk;
 * Write merges those changes into the file. So Read comes before everything else and Write after
 * the saves. Reading and writing of a value mirror each other, so a format changed on one side
 * must be changed on the other too.
 */
#include "settings/SettingsStore.h"

#include "base/StringTable.h"
#include "fs/FileSystem.h"
#include "fs/FileSystemLayer.h"
#include "fs/ReplacingFileWriter.h"
#include "settings/SettingValue.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <pwd.h>
#include <unistd.h>

namespace tarquel {
namespace {

// Every value is read with at most this many bytes; the rest of a longer
// value is dropped, as settings files written so far expect.
constexpr size_t ValueLimit = 999;
// The default length of a numbered list, for reading and for writing. WriteList deletes stale keys
// just up to this number, so with a smaller value the higher keys of existing files would stay
// behind in them.
constexpr size_t ListKeys = 9;
// A Files value holds a name of at most ValueLimit bytes and two numbers, so
// that every entry written reads back whole.
constexpr size_t RecentFileLimit = ValueLimit + 24;

// Lets callers reject a value with too few delimiters before it is split: three fields need at
// least two commas.
size_t CountOf(std::string_view s, char c) {
    size_t n = 0;
    for (char x : s) n += x == c;
    return n;
}

// Numbered keys count from 1 in this file: Key("FILE", 1) is "FILE1".
std::string Key(const char* prefix, size_t n) {
    return prefix + std::to_string(n);
}
// The lettered form serves the file groups, both for sections ("FileGroupA") and for the file keys
// inside them ("FILEA").
std::string Key(const char* prefix, char letter) {
    return prefix + std::string(1, letter);
}

// Returns a copy cut to limit bytes. A missing key gives nullopt while a key with nothing after it
// gives an empty string, and callers rely on the difference: some lists end at a missing key but
// pass over an empty one.
std::optional<std::string> ReadValue(const Profile& p, std::string_view section,
                                     std::string_view key, size_t limit = ValueLimit) {
    std::optional<std::string_view> v = p.Get(section, key);
    if (!v) return std::nullopt;
    return std::string(Cut(*v, limit));
}

// The fallback stands in for a missing key alone; a key that is present but empty yields the empty
// string.
std::string ReadOr(const Profile& p, std::string_view section, std::string_view key,
                   std::string_view fallback, size_t limit = ValueLimit) {
    std::optional<std::string> v = ReadValue(p, section, key, limit);
    return v ? *v : std::string(fallback);
}

// An integer key: the default when missing, 0 when it does not convert.
int64_t ReadInt(const Profile& p, std::string_view section, std::string_view key,
                int64_t fallback) {
    std::optional<std::string> v = ReadValue(p, section, key);
    if (!v) return fallback;
    return ParseDecimal(*v).value_or(0);
}

// Missing keys and text without hexadecimal digits both come out as 0, that is, with every flag
// off.
uint32_t ReadHexFlags(const Profile& p, std::string_view section, std::string_view key) {
    return ParseHex(ReadOr(p, section, key, "0", 11), 11).value_or(0);
}

// Keys prefix1, prefix2, ... until the first missing (or empty) one, at most
// maxKeys of them.
std::vector<std::string> ReadList(const Profile& p, std::string_view section, const char* prefix,
                                  size_t maxKeys = ListKeys) {
    std::vector<std::string> list;
    for (size_t n = 1; n <= maxKeys; ++n) {
        std::optional<std::string> v = ReadValue(p, section, Key(prefix, n));
        if (!v || v->empty()) break;
        list.push_back(std::move(*v));
    }
    return list;
}

// A value the profile can hold: no line feed and no zero byte (a carriage
// return inside it is kept, one at an end is protected by quotes). Anything else
// is left out rather than let a file name add lines to the file.
bool Storable(std::string_view v) {
    return v.find_first_of(std::string_view("\n\0", 2)) == std::string_view::npos;
}

// Writes the storable values as keys prefix1..prefixN and deletes the keys
// after them up to maxKeys, so the list reads back without gaps.
void WriteList(Profile& p, std::string_view section, const char* prefix,
               const std::vector<std::string>& values, size_t maxKeys = ListKeys) {
    // Counts the values stored so far, not the position in values. With "a", "", "b" the keys
    // become prefix1=a and prefix2=b; numbering by position would leave a gap at 2, where ReadList
    // stops.
    size_t n = 0;
    for (const std::string& v : values) {
        if (n == maxKeys) break;
        if (v.empty() || !Storable(v)) continue;
        p.Set(section, Key(prefix, ++n), v);
    }
    while (++n <= maxKeys) p.Delete(section, Key(prefix, n));
}

// The result is cut at 255 characters, the buffer less its terminator. That is ample for the
// numbers formatted here; text of open length, such as a font's face name, is appended by the
// caller instead.
std::string Format(const char* format, auto... args) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// A Files entry "name;line;column" (";" or ","). The two numbers are taken
// from the end, so a name that holds ";" or "," itself survives.
std::optional<RecentFileEntry> ParseRecentFile(std::string_view value) {
    // Example: "a;b.txt;12;5" is split at its last separator into "a;b.txt;12" and "5", then again
    // into "a;b.txt" and "12". With one separator, as in "b.txt;12", the number is the line and
    // the column stays unset.
    std::string_view name = value;
    std::optional<int64_t> line, column;
    size_t sep = name.find_last_of(";,");
    if (sep != std::string_view::npos) {
        std::string_view last = name.substr(sep + 1);
        name = name.substr(0, sep);
        sep = name.find_last_of(";,");
        if (sep != std::string_view::npos) {
            line = ParseDecimal(name.substr(sep + 1));
            column = ParseDecimal(last);
            name = name.substr(0, sep);
        } else {
            line = ParseDecimal(last);
        }
    }
    // The value was read with the larger RecentFileLimit to leave room for the numbers, so the
    // name gets its own limit here.
    name = name.substr(0, ValueLimit);
    if (name.empty()) return std::nullopt;
    constexpr int64_t maxPosition = std::numeric_limits<int32_t>::max();
    RecentFileEntry e;
    e.fileName = std::string(name);
    // Column 0 cannot occur in a count from 1, so it marks the second form of an entry: column
    // becomes -1 and the number before it is taken as position unchanged. "b.txt;4096;0" gives
    // position 4096, where "b.txt;4096;1" gives position 4095 and column 0.
    if (column && *column == 0) {
        e.column = -1;
        e.position = static_cast<int32_t>(line ? std::clamp<int64_t>(*line, 0, maxPosition) : 0);
    } else {
        // The file counts lines and columns from 1, memory from 0, so "12;5" becomes position 11
        // and column 4. Missing numbers and numbers below 1 fall back to the start. The bounds are
        // applied while the values still have 64 bits, before the narrowing casts.
        e.column = column && *column > 1 ? Saturate16(*column - 1) : 0;
        e.position = static_cast<int32_t>(line && *line > 1 ? std::min(*line - 1, maxPosition) : 0);
    }
    return e;
}

// All or nothing: with fewer than ten fields, or a number that does not convert among the first
// nine, the whole value is dropped and previous is returned, so a font is never put together from
// two sources.
FontDescription ParseWindowFont(std::string_view value, const FontDescription& previous) {
    if (CountOf(value, ',') < 9) return previous;
    std::vector<std::string> f = SplitFields(value, ",", 10);
    if (f.size() < 10) return previous;
    int64_t n[9];
    for (size_t i = 0; i < 9; ++i) {
        std::optional<int64_t> v = ParseDecimal(f[i]);
        if (!v) return previous;
        n[i] = *v;
    }
    FontDescription d;
    d.height = Saturate16(n[0]);
    d.width = Saturate16(n[1]);
    d.escapement = Saturate16(n[2]);
    d.orientation = Saturate16(n[3]);
    d.weight = Saturate16(n[4]);
    // The last four numbers each carry two byte fields, the first in the low byte and the second
    // in the next. 513 is 1 + 256 * 2, so outPrecision is 1 and clipPrecision 2; 12545 is 1 + 256
    // * 49, so quality is 1 and pitchAndFamily 49. The unsigned casts give negative input a
    // defined bit pattern: -1 sets both bytes to 255.
    auto low = [](int64_t v) { return static_cast<uint8_t>(static_cast<uint64_t>(v) & 0xFF); };
    auto high = [](int64_t v) {
        return static_cast<uint8_t>((static_cast<uint64_t>(v) >> 8) & 0xFF);
    };
    d.italic = low(n[5]);
    d.underline = high(n[5]);
    d.strikeOut = low(n[6]);
    d.charSet = high(n[6]);
    d.outPrecision = low(n[7]);
    d.clipPrecision = high(n[7]);
    d.quality = low(n[8]);
    d.pitchAndFamily = high(n[8]);
    // SplitFields has already skipped blanks before the face name; those after it are removed
    // here, so that the name compares and looks up as the bare face.
    std::string_view face = Cut(f[9], 31);
    while (!face.empty() && (face.back() == ' ' || face.back() == '\t')) face.remove_suffix(1);
    d.faceName = std::string(face);
    return d;
}

// The inverse of ParseWindowFont: five plain numbers, four packed pairs, then the face name. The
// face must stay last and the order of the pairs must match the low and high calls there.
std::string FormatWindowFont(const FontDescription& d) {
    return Format("%d,%d,%d,%d,%d,%u,%u,%u,%u,", d.height, d.width, d.escapement, d.orientation,
                  d.weight, d.italic + 256u * d.underline, d.strikeOut + 256u * d.charSet,
                  d.outPrecision + 256u * d.clipPrecision, d.quality + 256u * d.pitchAndFamily) +
           d.faceName;
}

// Reads "height,style,face", where each part may be missing: the result starts as the LineDraw
// description with height -13, and only usable parts replace it. The height is taken when its
// absolute value is 9 to 39, so "-16" is accepted while "50" leaves -13 in place.
FontDescription ParseDosFont(std::string_view value) {
    FontDescription d = FontDescription::LineDraw();
    d.height = -13;
    std::vector<std::string> f = SplitFields(value, ",", 3);
    const unsigned char style =
        f.size() >= 2 && !f[1].empty() ? static_cast<unsigned char>(f[1][0]) : 0;
    // The style is tested on the character code, not on a converted number. This works because the
    // code of '0' is 0x30, with both low bits clear: '1' (0x31) is italic, '2' (0x32) bold and '3'
    // (0x33) both. An absent field gives 0, which is neither.
    d.italic = style & 1;
    d.weight = (style & 2) ? 700 : 400;
    if (!f.empty())
        if (std::optional<int64_t> h = ParseDecimal(f[0]);
            h && std::abs(*h) > 8 && std::abs(*h) < 40)
            d.height = static_cast<int16_t>(*h);
    if (f.size() >= 3) {
        std::string_view face = Cut(f[2], 31);
        while (!face.empty() && (face.back() == ' ' || face.back() == '\t')) face.remove_suffix(1);
        // The default face, in any case, is the default description.
        if (!face.empty() && !EqualNoCase(face, d.faceName)) {
            d.faceName = std::string(face);
            d.charSet = 1;
            d.outPrecision = d.clipPrecision = d.quality = d.pitchAndFamily = 0;
        }
    }
    return d;
}

// Indexed like Settings::kinds and Settings::fonts, so the order must agree with KindIndexOf. The
// same three names serve as keys in the sections Inits, Colors and Fonts; a changed order would
// exchange the settings of the window kinds.
constexpr const char* kindKeys[KindCount] = {"TXT", "HEX", "GRP"};

} // namespace

// Builds the path without creating anything; Write makes the folders later. The base is
// XDG_CONFIG_HOME if that is an absolute path, otherwise ".config" in the home folder. Relative
// values are passed over, since they would make the file depend on the directory the program was
// started in.
std::string SettingsFilePath() {
    std::string base;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') {
        base = config;
    } else {
        const char* home = std::getenv("HOME");
        if (home && home[0] == '/') {
            base = home;
        } else if (const struct passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) {
            base = user->pw_dir; // HOME unset: the home folder of the account
        }
        base += "/.config";
    }
    // Keeps a base such as "/data/cfg/" from putting a double slash into the path: the result
    // begins "/data/cfg/tarqul/".
    if (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + "/tarqul/" +
           std::string(String(SettingsFileNameText).empty() ? "TARQUL.INI"
                                                            : String(SettingsFileNameText));
}

namespace {

// Missing and Unreadable are kept apart because they lead to opposite decisions: a missing file
// may be created, an unreadable one must not be replaced.
enum class FileRead { Missing, Read, Unreadable };

// The whole settings file. Anything that is not a regular file (a FIFO would
// stop open() until a writer came, so it is opened without waiting and
// looked at first), that cannot be read, is too large or is UTF-16 (zero
// bytes, or its byte-order mark) counts as unreadable.
FileRead ReadSettingsBytes(const std::string& path, std::string& bytes) {
    bytes.clear();
    FileSystem& fs = Files();
    int fd = fs.Open(path, OpenRead | OpenNonBlocking);
    // ENOENT alone means that there is no file. Any other error, such as refused access, may hide
    // an existing one and so counts as unreadable.
    if (fd < 0) return errno == ENOENT ? FileRead::Missing : FileRead::Unreadable;
    FileStat st;
    bool ok = fs.StatOf(fd, st) && st.isRegular && st.size <= SettingsStore::MaxFileSize;
    if (ok) {
        bytes.reserve(static_cast<size_t>(st.size));
        char buffer[65536];
        for (;;) {
            int64_t n = fs.Read(fd, buffer, sizeof buffer);
            // The size is checked again while reading because the file can grow after StatOf
            // looked at it. The test comes before the append, so bytes never exceeds MaxFileSize.
            if (n < 0 || static_cast<int64_t>(bytes.size()) + n > SettingsStore::MaxFileSize) {
                ok = false;
                break;
            }
            if (n == 0) break;
            bytes.append(buffer, static_cast<size_t>(n));
        }
    }
    fs.Close(fd);
    if (ok) {
        bool utf16 = bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0;
        ok = !utf16 && bytes.find('\0') == std::string::npos;
    }
    // A failure part way through may have left a piece of the file here; callers get either the
    // whole contents or nothing.
    if (!ok) bytes.clear();
    return ok ? FileRead::Read : FileRead::Unreadable;
}

} // namespace

// Starts from an empty profile, so after a missing or unreadable file the load methods find no
// keys and use their defaults. The result is false just for an unreadable file; a missing one is a
// normal first start.
bool SettingsStore::Read() {
    data.Parse({});
    std::string bytes;
    switch (ReadSettingsBytes(path, bytes)) {
    case FileRead::Missing:
        // Only a missing file may be made anew; any other failure would
        // replace a file we never saw.
        mayWrite = true;
        return true;
    case FileRead::Unreadable:
        // Makes Write return at once, so the settings of this run are not saved and the file keeps
        // its contents.
        mayWrite = false;
        return false;
    case FileRead::Read:
        break;
    }
    mayWrite = true;
    data.Parse(bytes);
    return true;
}

// The steps are not independent: step 1 must come first, because step 3 takes the tab width and
// indent from the options and step 5 asks them whether fonts are kept at all. File groups are
// loaded separately by LoadFileGroups.
void SettingsStore::LoadSettings(Settings& s, const SettingsEnvironment& env) const {
    const Profile& p = data;

    // 1. Options SAVE.
    {
        std::vector<std::string> f =
            SplitFields(ReadOr(p, "Options", "SAVE", "0,1,0,2,0,1,1,8,0,0,0,1,0,72,0,1,0,0,0"), ",",
                        ProgramOptionCount);
        // A SAVE value with fewer fields than there are options leaves the rest at 0, not at the
        // numbers of the fallback text above. That text applies as a whole, when the key is
        // missing. Clamp then brings the values into range.
        s.options.values.fill(0);
        for (size_t i = 0; i < f.size(); ++i)
            s.options.values[i] = Saturate16(ParseDecimal(f[i]).value_or(0));
        s.options.Clamp();
    }

    // 2. Options SIZE; missing numbers count as 0 before the screen check.
    {
        std::vector<std::string> f =
            SplitFields(ReadOr(p, "Options", "SIZE", "10,10,620,460,0"), ",", 5);
        // Negative numbers are raised to 0 as well: "-20,10,620" gives 0, 10, 620, 0, 0, and
        // FitScreen works from there.
        int16_t v[5] = {0, 0, 0, 0, 0};
        for (size_t i = 0; i < f.size(); ++i)
            v[i] = std::max<int16_t>(0, Saturate16(ParseDecimal(f[i]).value_or(0)));
        s.placement = {v[0], v[1], v[2], v[3], v[4]};
        s.placement.FitScreen(env.screenWidth, env.screenHeight);
    }

    // 3. Inits.
    s.kinds[KindIndexOf(KindText)].initialValues = {8, 0, 1};
    s.kinds[KindIndexOf(KindHex)].initialValues = {0, 0, 0};
    s.kinds[KindIndexOf(KindGrep)].initialValues = {0, 0, 0};
    for (size_t k = 0; k < KindCount; ++k) {
        std::optional<std::string> v = ReadValue(p, "Inits", kindKeys[k]);
        // With fewer than two commas the whole value is ignored. Otherwise each field stands
        // alone: one outside 0 to 16 keeps its default while its neighbours are still taken.
        if (!v || CountOf(*v, ',') < 2) continue;
        std::vector<std::string> f = SplitFields(*v, ",", 3);
        for (size_t i = 0; i < f.size(); ++i)
            if (std::optional<int64_t> n = ParseDecimal(f[i]); n && *n >= 0 && *n <= 16)
                s.kinds[k].initialValues[i] = static_cast<int16_t>(*n);
    }
    // For text windows the options win over whatever Inits TXT holds in its first and third field,
    // so that key can change just the middle one. These lines must stay after the loop, which
    // would otherwise overwrite them.
    s.kinds[KindIndexOf(KindText)].initialValues[0] = s.options[OptionTabWidth];
    s.kinds[KindIndexOf(KindText)].initialValues[2] = s.options[OptionAutoIndent];

    // 4. Colors.
    for (size_t k = 0; k < KindCount; ++k) {
        KindSettings& kind = s.kinds[k];
        // The environment's window colours are set first, so a missing key, or a single field that
        // is not hexadecimal, leaves a usable colour behind.
        kind.textColour = env.windowTextColour;
        kind.backgroundColour = env.windowColour;
        kind.extraColour = env.windowTextColour;
        kind.colourRenewal = 1;
        std::optional<std::string> v = ReadValue(p, "Colors", kindKeys[k]);
        if (!v || CountOf(*v, ',') < 2) continue;
        std::vector<std::string> f = SplitFields(*v, ",", 3);
        int32_t* target[3] = {&kind.textColour, &kind.backgroundColour, &kind.extraColour};
        for (size_t i = 0; i < f.size(); ++i)
            if (std::optional<uint32_t> c = ParseHex(f[i], 8))
                *target[i] = static_cast<int32_t>(*c);
    }

    // 5. Fonts.
    for (size_t k = 0; k < KindCount; ++k) s.fonts[k] = FontDescription::SystemFixed();
    // The fonts are reset even when the option is off, so nothing of an earlier load remains. The
    // loop below also depends on it, as it hands the reset font to ParseWindowFont as the one to
    // keep if the value is unusable.
    s.dosFont = FontDescription::OemFixed();
    s.dosFontFound = false;
    if (s.options.On(OptionFontsInSettings)) {
        for (size_t k = 0; k < KindCount; ++k)
            s.fonts[k] = ParseWindowFont(
                ReadOr(p, "Fonts", kindKeys[k], "15,8,0,0,400,0,0,513,12545,Fixedsys"), s.fonts[k]);
        s.dosFont = ParseDosFont(ReadOr(p, "Fonts", "OEM", "-13,0"));
        // Without a fontExists function the face is taken to be present. If the face is not
        // installed, the fallback font is used and the flag stays false, which makes SaveSettings
        // leave the OEM key alone; the user's choice is still in the file once the font is back.
        s.dosFontFound = !env.fontExists || env.fontExists(s.dosFont.faceName);
        if (!s.dosFontFound) s.dosFont = FontDescription::OemFixed();
    }

    // 6. Files.
    s.recentFiles.entries.clear();
    // A missing or unusable key is passed over and does not end the list, so FILE1 and FILE3
    // without FILE2 load as two entries.
    for (size_t n = 1; n <= RecentFiles::MaxEntries; ++n)
        if (std::optional<std::string> v = ReadValue(p, "Files", Key("FILE", n), RecentFileLimit))
            if (std::optional<RecentFileEntry> e = ParseRecentFile(*v))
                s.recentFiles.entries.push_back(std::move(*e));
    // "SETn" = "U;name" or "A;name": kept beside the FILEn keys, which older
    // readers parse from their end, and matched by name, so a list that such a
    // reader rewrote never gives a file another file's set.
    for (size_t n = 1; n <= RecentFiles::MaxEntries; ++n) {
        std::optional<std::string> v = ReadValue(p, "Files", Key("SET", n), RecentFileLimit);
        // The length is tested first, so the two characters looked at exist and at least one byte
        // of name follows the ";".
        if (!v || v->size() < 3 || (*v)[1] != ';' || ((*v)[0] != 'U' && (*v)[0] != 'A')) continue;
        std::string_view name = std::string_view(*v).substr(2);
        for (RecentFileEntry& e : s.recentFiles.entries)
            if (e.fileName == name) e.charset = (*v)[0];
    }

    // 7. Dirs.
    s.recentDirectories.clear();
    for (size_t n = 1; n <= ListKeys; ++n)
        if (std::optional<std::string> v = ReadValue(p, "Dirs", Key("DIR", n)); v && !v->empty())
            s.recentDirectories.push_back(NameForDisplay(*v));

    // 8. Paths SAVE and OPEN.
    s.pathsSave = Saturate16(ReadInt(p, "Paths", "SAVE", 1));
    s.openDirectory.clear();
    if (s.pathsSave != 0)
        if (std::optional<std::string> v = ReadValue(p, "Paths", "OPEN"); v && v->size() > 2)
            s.openDirectory = *v;

    // 9. Paths GREP. A missing key starts at the current directory (the
    // Windows default, the root of the current drive, means nothing here).
    {
        std::optional<std::string> v = ReadValue(p, "Paths", "GREP", 260);
        if (v && v->size() > 2)
            s.grepSettings.lastDirectory = *v;
        else
            GetCurrentDir(s.grepSettings.lastDirectory);
    }

    // 10. Filter. Each value holds "description@pattern" pairs; a piece
    // without its partner is dropped instead of shifting the pairs after it.
    s.fileFilters.clear();
    s.fileFiltersChanged = false;
    // Example: "Text@*.txt@Alle@*.*" splits into four pieces and gives two filters; in
    // "Text@*.txt@Alle" the last piece has no partner and is dropped. The list ends at the first
    // missing key, and at nine filters however they are spread over the keys, which is as many as
    // SaveSettings can write at one pair per key.
    for (size_t n = 1; n <= ListKeys; ++n) {
        std::optional<std::string> v = ReadValue(p, "Filter", Key("FLT", n));
        if (!v) break;
        std::vector<std::string> pieces;
        size_t start = 0;
        for (;;) {
            size_t at = v->find('@', start);
            pieces.push_back(v->substr(start, at == std::string::npos ? at : at - start));
            if (at == std::string::npos) break;
            start = at + 1;
        }
        for (size_t i = 0; i + 1 < pieces.size(); i += 2)
            if (!pieces[i].empty() && !pieces[i + 1].empty() && s.fileFilters.size() < ListKeys)
                s.fileFilters.push_back({pieces[i], pieces[i + 1]});
    }
    // Guarantees at least one filter after loading. fileFiltersChanged stays false, so this
    // stand-by entry is not written to the file by itself.
    if (s.fileFilters.empty()) {
        std::string_view all =
            String(AllFilesFilterText).empty() ? "Alle Dateien@*.*" : String(AllFilesFilterText);
        // Should the text have no "@", at + 1 wraps round to 0 and the whole text serves as both
        // description and pattern.
        size_t at = all.find('@');
        s.fileFilters.push_back({std::string(all.substr(0, at)), std::string(all.substr(at + 1))});
    }

    // 11. Page.
    s.pageSetup.headerTemplate = ReadOr(p, "Page", "HEAD", "", 39);
    s.pageSetup.footerTemplate = ReadOr(p, "Page", "FOOT", "", 39);
    // A margin outside 0 to 5000 becomes 0 instead of the nearest limit: 6000 reads as 0, not as
    // 5000. The check is made on the 64-bit number, before it is narrowed.
    auto margin = [&](const char* key) {
        int64_t v = ReadInt(p, "Page", key, 0);
        return static_cast<uint16_t>(v < 0 || v > 5000 ? 0 : v);
    };
    s.pageSetup.marginLeft = margin("MLEFT");
    s.pageSetup.marginTop = margin("MTOP");
    s.pageSetup.marginBottom = margin("MBOTTOM");
    s.pageSetup.printLineNumbers = Saturate16(ReadInt(p, "Page", "PRLNR", 0));

    // 12.-15. Flags and the keys that are only read.
    s.searchFlags = SearchFlags::FromBits(ReadHexFlags(p, "Options", "S_FL"));
    s.grepSettings.SetFlagBits(ReadHexFlags(p, "Options", "G_FL"));
    s.shareDenyNone = ReadInt(p, "Options", "F_FL", 0) != 0;
    s.crLfOnly = ReadInt(p, "Options", "D_FL", 0) != 0;
    // For this and the other switches the third argument counts just for a missing key. A value
    // that is not a number reads as 0, so "U_FL=yes" turns detection off although its default is
    // on.
    s.detectUtf8 = ReadInt(p, "Options", "U_FL", 1) != 0;
    // A negative or absurd count means no cap.
    int64_t threads = ReadInt(p, "Options", "THREADS", 0);
    s.threads = threads > 0 && threads <= 4096 ? static_cast<int>(threads) : 0;
    s.journal = ReadInt(p, "Options", "JOURNAL", 1) != 0;
    s.tabs = ReadInt(p, "Options", "TABS", 0) != 0;
    s.keyProfile = ReadInt(p, "Options", "KEYS", 0) != 0;
    s.reloadSilently = ReadInt(p, "Options", "RELOAD", 0) != 0;
    s.htmlShow = ReadInt(p, "HTML", "SHOW", 1) != 0;
    s.htmlColour = 0xFF;
    if (std::optional<uint32_t> c = ParseHex(ReadOr(p, "HTML", "COLOR", "FF", 8), 8))
        s.htmlColour = static_cast<int32_t>(*c);

    // 16. Progs.
    s.externalPrograms.clear();
    // Entries that FromSetting rejects are left out of the list in memory. Because the flag is
    // cleared, SaveSettings does not touch their keys until the list is changed in the program.
    s.externalProgramsChanged = false;
    for (size_t n = 1; n <= ListKeys; ++n)
        if (std::optional<std::string> v = ReadValue(p, "Progs", Key("PRG", n), 998))
            if (std::optional<ExternalProgram> prog = ExternalProgram::FromSetting(*v, !longNames))
                s.externalPrograms.push_back(std::move(*prog));

    // 17. Histories; search directories that are gone are dropped.
    s.grepSettings.specHistory = ReadList(p, "GrepExts", "EXT");
    // SaveSettings writes this list back in full, so a directory that is absent at one start, for
    // example on an unmounted disk, also disappears from the file with the next save.
    s.grepSettings.searchDirectories.clear();
    for (std::string& dir : ReadList(p, "GrepDirs", "DIR"))
        if (DirectoryExists(dir)) s.grepSettings.searchDirectories.push_back(std::move(dir));
    s.grepSettings.textHistory = ReadList(p, "GrepText", "STR");
    s.searchHistory = ReadList(p, "SrchText", "STR");
    s.replaceHistory = ReadList(p, "ReplText", "STR");

    // 18. ExtraHelp.
    s.extraHelpFile = ReadOr(p, "ExtraHelp", "FILE", "", 259);
}

// Groups are read from section FileGroupA onwards until one has no name, and the result tells
// whether any group was loaded. Within a group a missing FILE key ends the files, while an empty
// one is passed over.
bool SettingsStore::LoadFileGroups(Settings& s) const {
    s.fileGroups.clear();
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string section = Key("FileGroup", letter);
        std::optional<std::string> name = ReadValue(data, section, "NAME");
        if (!name || name->empty()) break;
        FileGroup group;
        group.name = std::move(*name);
        for (char f = 'A'; f <= 'Z'; ++f) {
            std::optional<std::string> file = ReadValue(data, section, Key("FILE", f));
            if (!file) break;
            if (!file->empty()) group.files.push_back(std::move(*file));
        }
        // A group with a name but no files is not loaded, yet it does not end the search: the
        // groups under later letters are still read.
        if (!group.files.empty()) s.fileGroups.push_back(std::move(group));
    }
    return !s.fileGroups.empty();
}

// Changes the profile in memory; nothing reaches the disk before Write. Keys that are only read,
// such as THREADS, F_FL, D_FL, Paths SAVE and the HTML section, are not set here, so whatever the
// user entered for them stays.
void SettingsStore::SaveSettings(const Settings& s) {
    Profile& p = data;

    std::string options;
    for (int i = 0; i < ProgramOptionCount; ++i) {
        if (i) options += ',';
        options += std::to_string(s.options[i]);
    }
    p.Set("Options", "SAVE", options);
    // Written once it differs from the default (or was there already), so
    // the files of users who never touch it stay as they were.
    if (!s.detectUtf8 || p.Get("Options", "U_FL"))
        p.Set("Options", "U_FL", s.detectUtf8 ? "1" : "0");
    if (!s.journal || p.Get("Options", "JOURNAL"))
        p.Set("Options", "JOURNAL", s.journal ? "1" : "0");
    for (auto [key, on] : {std::pair{"TABS", s.tabs}, std::pair{"KEYS", s.keyProfile},
                           std::pair{"RELOAD", s.reloadSilently}}) {
        if (on || p.Get("Options", key)) p.Set("Options", key, on ? "1" : "0");
    }

    const WindowPlacement& w = s.placement;
    p.Set("Options", "SIZE", Format("%d,%d,%d,%d,%d", w.x, w.y, w.width, w.height, w.maximised));

    for (size_t k = 0; k < KindCount; ++k) {
        const KindSettings& kind = s.kinds[k];
        p.Set("Inits", kindKeys[k],
              Format("%d,%d,%d", kind.initialValues[0], kind.initialValues[1],
                     kind.initialValues[2]));
    }
    for (size_t k = 0; k < KindCount; ++k) {
        const KindSettings& kind = s.kinds[k];
        // Eight digits for each colour match the eight characters LoadSettings looks at. The casts
        // to unsigned print the plain bit pattern of the signed field.
        p.Set("Colors", kindKeys[k],
              Format("%08" PRIX32 ",%08" PRIX32 ",%08" PRIX32,
                     static_cast<uint32_t>(kind.textColour),
                     static_cast<uint32_t>(kind.backgroundColour),
                     static_cast<uint32_t>(kind.extraColour)));
    }

    // With the option off, the font keys already in the file are neither updated nor deleted, so
    // they apply again when it is switched on.
    if (s.options.On(OptionFontsInSettings)) {
        for (size_t k = 0; k < KindCount; ++k) {
            std::string value = FormatWindowFont(s.fonts[k]);
            if (Storable(value)) p.Set("Fonts", kindKeys[k], value);
        }
        if (s.dosFontFound) {
            const FontDescription& d = s.dosFont;
            // The style digit is 1 for italic plus 2 for bold, as ParseDosFont tests it: height
            // -13 in bold italic gives "-13,3". A weight of 700 or more counts as bold and reads
            // back as exactly 700.
            std::string value =
                Format("%d,%d", d.height, (d.italic ? 1 : 0) + (d.weight >= 700 ? 2 : 0));
            // The default face is left out, because ParseDosFont starts from the LineDraw
            // description when the third field is missing.
            if (!EqualNoCase(d.faceName, "MS LineDraw")) value += "," + d.faceName;
            if (Storable(value)) p.Set("Fonts", "OEM", value);
        }
    }

    {
        std::vector<std::string> files;
        for (const RecentFileEntry& e : s.recentFiles.entries) {
            // Mirrors ParseRecentFile: a negative column writes the position as it is, followed by
            // 0; otherwise both numbers go up by one, so position 11 and column 4 give
            // "name;12;5". The position is widened first, since adding 1 to the largest 32-bit
            // value would overflow.
            if (e.column < 0)
                files.push_back(e.fileName + ";" + std::to_string(e.position) + ";0");
            else
                files.push_back(e.fileName + ";" + std::to_string(int64_t{e.position} + 1) + ";" +
                                std::to_string(e.column + 1));
        }
        WriteList(p, "Files", "FILE", files);
        // Numbered on their own, not in step with the FILE keys: if just the third file has a
        // character set, it is stored as SET1. That is enough, because loading matches by name.
        std::vector<std::string> sets;
        for (const RecentFileEntry& e : s.recentFiles.entries)
            if (e.charset == 'U' || e.charset == 'A')
                sets.push_back(std::string(1, e.charset) + ";" + e.fileName);
        WriteList(p, "Files", "SET", sets, RecentFiles::MaxEntries);
    }
    WriteList(p, "Dirs", "DIR", s.recentDirectories);

    // Stores the directory the program is in now, not s.openDirectory, which holds what was read
    // at the start. If it cannot be determined or stored, the earlier value stays.
    if (std::string cwd; GetCurrentDir(cwd) && Storable(cwd)) p.Set("Paths", "OPEN", cwd);
    if (Storable(s.grepSettings.lastDirectory))
        p.Set("Paths", "GREP", s.grepSettings.lastDirectory);

    // Without a change the keys keep their form, including values that hold several pairs. After a
    // change each filter gets its own key. Filters with an "@" in either part are left out, as
    // loading would split "a@b" and "*.x" into the pair "a" and "b" and lose the pattern.
    if (s.fileFiltersChanged) {
        std::vector<std::string> filters;
        for (const FileFilter& f : s.fileFilters)
            if (!f.description.empty() && !f.pattern.empty() &&
                f.description.find('@') == std::string::npos &&
                f.pattern.find('@') == std::string::npos)
                filters.push_back(f.description + "@" + f.pattern);
        WriteList(p, "Filter", "FLT", filters);
    }

    const PageSetup& page = s.pageSetup;
    p.Set("Page", "HEAD", Storable(page.headerTemplate) ? page.headerTemplate : "");
    p.Set("Page", "FOOT", Storable(page.footerTemplate) ? page.footerTemplate : "");
    p.Set("Page", "MLEFT", std::to_string(page.marginLeft));
    p.Set("Page", "MTOP", std::to_string(page.marginTop));
    p.Set("Page", "MBOTTOM", std::to_string(page.marginBottom));
    p.Set("Page", "PRLNR", std::to_string(page.printLineNumbers));

    // Hexadecimal, as ReadHexFlags expects: fromCursor (bit 0) and matchCase (bit 2) together give
    // "0005".
    p.Set("Options", "S_FL", Format("%04X", static_cast<unsigned>(s.searchFlags.Bits())));
    p.Set("Options", "G_FL", Format("%04X", static_cast<unsigned>(s.grepSettings.FlagBits())));

    if (s.externalProgramsChanged) {
        std::vector<std::string> programs;
        for (const ExternalProgram& prog : s.externalPrograms)
            if (!prog.menuText.empty() && !prog.program.empty())
                programs.push_back(prog.ToSetting());
        WriteList(p, "Progs", "PRG", programs);
    }

    WriteList(p, "GrepExts", "EXT", s.grepSettings.specHistory);
    WriteList(p, "GrepDirs", "DIR", s.grepSettings.searchDirectories);
    WriteList(p, "GrepText", "STR", s.grepSettings.textHistory);
    WriteList(p, "SrchText", "STR", s.searchHistory);
    WriteList(p, "ReplText", "STR", s.replaceHistory);

    p.Set("ExtraHelp", "FILE", Storable(s.extraHelpFile) ? s.extraHelpFile : "");
}

// Lays the groups out afresh from letter A. Sections left over at the end are deleted whole, so a
// group removed in the program does not come back at the next start; groups beyond the 26 letters
// are not stored.
void SettingsStore::SaveFileGroups(const Settings& s) {
    size_t g = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string section = Key("FileGroup", letter);
        // Groups that cannot be stored are skipped, so the letters stay
        // without gaps (reading stops at the first missing group).
        while (g < s.fileGroups.size() &&
               (s.fileGroups[g].name.empty() || !Storable(s.fileGroups[g].name)))
            ++g;
        if (g >= s.fileGroups.size()) {
            data.DeleteSection(section);
            continue;
        }
        const FileGroup& group = s.fileGroups[g++];
        data.Set(section, "NAME", group.name);
        // Advances just when a file is stored, so the keys have no gap at which LoadFileGroups
        // would stop early. After 26 files it stands one past 'Z', which ends the loop and leaves
        // the deletion below nothing to do.
        char f = 'A';
        for (const std::string& file : group.files) {
            if (f > 'Z') break;
            if (file.empty() || !Storable(file)) continue;
            data.Set(section, Key("FILE", f++), file);
        }
        for (; f <= 'Z'; ++f) data.Delete(section, Key("FILE", f));
    }
}

// Returns true when the file needs no change or was replaced, and false when it must not be
// written or a step fails. Call it after SaveSettings and SaveFileGroups, whose changes are what
// it carries over.
bool SettingsStore::Write() {
    if (!mayWrite) return false;
    FileStat st;
    // Unchanged settings leave an existing file alone. If there is no file, one is written even
    // without changes.
    if (!data.Changed() && Files().Stat(path, st)) return true;
    // The file as it is now: what the user changed in it by hand while the
    // program ran stays, and only the program's own changes go into it.
    std::string bytes;
    Profile fresh;
    // Points at what will be written: the fresh copy with this run's changes replayed onto it, or,
    // if the file has gone in the meantime, the complete profile in memory.
    const Profile* written = &data;
    switch (ReadSettingsBytes(path, bytes)) {
    case FileRead::Unreadable:
        return false; // never written over
    case FileRead::Read:
        fresh.Parse(bytes);
        data.ReplayChangesOnto(fresh);
        written = &fresh;
        break;
    case FileRead::Missing:
        break;
    }
    // Make the folders that are missing, user-only, as XDG base directories
    // are meant to be.
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        // Takes each folder above the file in turn, from the top down: for
        // "/home/u/.config/tarqul/TARQUL.INI" that is "/home", "/home/u", "/home/u/.config" and
        // "/home/u/.config/tarqul". The file name itself is not reached, as no slash follows it.
        // EEXIST is accepted because another process may create the folder between the check and
        // the call.
        const std::string dir = path.substr(0, slash);
        if (!Files().Stat(dir, st) && !Files().MakeDirectory(dir, 0700) && errno != EEXIST)
            return false;
    }
    return ReplaceFileContents(path, written->Serialise());
}

} // namespace tarquel
