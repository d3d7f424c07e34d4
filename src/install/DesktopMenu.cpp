/*
 * Composes the texts that put the program into a freedesktop.org desktop (application entry,
 * directory entry, menu fragment, default applications) and picks names and programs out of such
 * texts. The functions work on strings alone; reading and writing files is the caller's part.
 * Values pass through the escaping of their format on the way out, and EntryValue undoes the
 * desktop entry escaping on the way in. TextMimeTypes and MainCategories are the shared lists that
 * keep the texts and lookups consistent with each other.
 */
#include "install/DesktopMenu.h"

#include "base/MarkupText.h"

#include <algorithm>
#include <utility>

namespace tarquel {

// Makes one argument of an Exec line. An empty argument or one with a reserved character is put in
// double quotes; a percent sign is doubled in any case, because it would otherwise start a field
// code such as %F. For example /opt/a b/100% becomes "/opt/a b/100%%". The result still needs
// EscapeDesktopValue.
std::string QuoteExecArgument(std::string_view argument) {
    bool quote = argument.empty();
    for (char c : argument) {
        if (std::string_view(" \t\n\"'\\><~|&;$*?#()`").find(c) != std::string_view::npos)
            quote = true;
    }
    std::string out;
    if (quote) out += '"';
    for (char c : argument) {
        // These four keep a meaning inside double quotes. All of them are in the reserved list
        // above, so none occurs in an unquoted argument.
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) out += '\\';
        if (c == '%') out += '%';
        out += c;
    }
    if (quote) out += '"';
    return out;
}

// Keeps a value on its one line: a raw line break would end it and start a new key. The backslash
// has to be doubled too, or EntryValue would take it and the next character for an escape.
std::string EscapeDesktopValue(std::string_view value) {
    std::string out;
    for (char c : value) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Built once, at the first call. The same list fills the entry's MimeType key and the default
// applications, so the program is made the default for exactly the types it declares.
const std::vector<std::string>& TextMimeTypes() {
    static const std::vector<std::string> types = {
        "text/plain",      "text/x-csrc",   "text/x-chdr",   "text/x-c++src",
        "text/x-c++hdr",   "text/x-java",   "text/x-python", "text/x-shellscript",
        "text/x-makefile", "text/html",     "text/xml",      "text/css",
        "text/csv",        "text/markdown", "text/x-tex",    "application/x-shellscript",
    };
    return types;
}

std::string DesktopEntryText(const DesktopEntryInfo& info) {
    // Quoting comes first and value escaping second, since a reader undoes them in the opposite
    // order. The program a$b becomes "a\$b" and then "a\\$b" in the file; swapped, the backslash
    // added by the quoting would stay single and be lost on reading.
    std::string program = EscapeDesktopValue(QuoteExecArgument(info.program));
    std::string text = "[Desktop Entry]\n"
                       "Type=Application\n"
                       "Version=1.4\n";
    text += "Name=" + EscapeDesktopValue(info.name) + "\n";
    text += "GenericName=Texteditor\n"
            "Comment=Text- und Hex-Editor für Windows- und DOS-Texte\n";
    // The field code is added after the quoting, which would have doubled its percent sign. %F
    // passes all chosen files to one call; the print action below uses %f, a single file.
    text += "Exec=" + program + " %F\n";
    // TryExec is a plain path, not a command line: no quotes and no doubled percent signs.
    // EntryProgram reads it back.
    text += "TryExec=" + EscapeDesktopValue(info.program) + "\n";
    text += "Icon=" + EscapeDesktopValue(info.icon) + "\n";
    text += "Terminal=false\n";
    text += "StartupNotify=true\n";
    // A new group's submenu picks the entry by its file name; the categories
    // still place it in the standard menus.
    std::string category = info.category.empty() ? "Utility" : info.category;
    text += "Categories=" + category + ";TextEditor;\n";
    text += "MimeType=";
    for (const std::string& type : TextMimeTypes()) text += type + ";";
    text += "\n";
    text += "Keywords=Text;Editor;Hex;\n";
    // The name here has to match the one in the Desktop Action group header below, or the action
    // is not found.
    text += "Actions=Drucken;\n";
    text += "\n[Desktop Action Drucken]\n"
            "Name=Drucken\n";
    text += "Exec=" + program + " /P %f\n";
    return text;
}

// Describes a submenu. MenuMergeText refers to the file holding this text through its
// directoryFile argument.
std::string DirectoryEntryText(std::string_view groupName, std::string_view icon) {
    std::string text = "[Desktop Entry]\n"
                       "Type=Directory\n";
    text += "Name=" + EscapeDesktopValue(groupName) + "\n";
    text += "Icon=" + EscapeDesktopValue(icon) + "\n";
    return text;
}

// The outer menu is named Applications so that it merges with the desktop's own menu of that name;
// the group becomes a submenu holding the one entry chosen by file name. This is XML, so values go
// through EscapeMarkup, not the desktop entry escaping: a group name with & or < would otherwise
// break the document.
std::string MenuMergeText(std::string_view groupName, std::string_view directoryFile,
                          std::string_view desktopFile) {
    std::string text = "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                       " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
                       "<Menu>\n"
                       "  <Name>Applications</Name>\n"
                       "  <Menu>\n";
    text += "    <Name>" + EscapeMarkup(groupName) + "</Name>\n";
    text += "    <Directory>" + EscapeMarkup(directoryFile) + "</Directory>\n";
    text += "    <Include>\n";
    text += "      <Filename>" + EscapeMarkup(desktopFile) + "</Filename>\n";
    text += "    </Include>\n"
            "  </Menu>\n"
            "</Menu>\n";
    return text;
}

// One line per type, each naming the same desktop file, for example text/plain=x.desktop.
std::string MimeAppsText(std::string_view desktopFile) {
    std::string text = "[Default Applications]\n";
    for (const std::string& type : TextMimeTypes())
        text += type + "=" + std::string(desktopFile) + "\n";
    return text;
}

// Works byte by byte and keeps ASCII letters and digits, so a UTF-8 umlaut turns into two hyphens:
// "Büro 2" gives tarqul-B--ro-2. Slashes and dots are replaced too, which makes the stem a single
// file name. Names can coincide: "A B" and "A-B" share a stem.
std::string GroupFileStem(std::string_view groupName) {
    std::string stem = "tarqul-";
    for (char c : groupName) {
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        stem += keep ? c : '-';
    }
    return stem;
}

// The order counts: CategoriesInMenus returns its matches in it.
const std::vector<std::string>& MainCategories() {
    static const std::vector<std::string> categories = {
        "AudioVideo", "Audio",  "Video",   "Development", "Education", "Game",    "Graphics",
        "Network",    "Office", "Science", "Settings",    "System",    "Utility",
    };
    return categories;
}

// An id without a row comes back unchanged, so a category added to MainCategories alone shows
// under its own id.
std::string GermanCategoryName(std::string_view category) {
    static const std::pair<std::string_view, std::string_view> names[] = {
        {"AudioVideo", "Multimedia"},
        {"Audio", "Audio"},
        {"Video", "Video"},
        {"Development", "Entwicklung"},
        {"Education", "Bildung"},
        {"Game", "Spiele"},
        {"Graphics", "Grafik"},
        {"Network", "Internet"},
        {"Office", "Büro"},
        {"Science", "Wissenschaft"},
        {"Settings", "Einstellungen"},
        {"System", "Systemwerkzeuge"},
        {"Utility", "Zubehör"},
    };
    for (const auto& [id, name] : names)
        if (id == category) return std::string(name);
    return std::string(category);
}

// Searches the text without parsing the XML. Each place where the category is named is tried in
// turn, and the first whose menu gives a usable directory file wins; otherwise the result is
// empty. A menu counts only if its Directory element stands before the rule, because the block
// examined ends there.
std::string DirectoryFileOfCategory(std::string_view menuText, std::string_view category) {
    const std::string rule = "<Category>" + std::string(category) + "</Category>";
    for (size_t at = menuText.find(rule); at != std::string_view::npos;
         at = menuText.find(rule, at + 1)) {
        // The innermost <Menu> that is open at the rule.
        size_t open = menuText.rfind("<Menu>", at);
        if (open == std::string_view::npos) continue;
        std::string_view block = menuText.substr(open, at - open);
        // A closing tag in between means that the nearest opened menu, a submenu for instance, has
        // already ended and does not contain the rule. Its directory would be the wrong one, so
        // this place is passed over.
        if (block.find("</Menu>") != std::string_view::npos) continue;
        size_t start = block.find("<Directory>");
        if (start == std::string_view::npos) continue;
        start += std::char_traits<char>::length("<Directory>");
        size_t end = block.find("</Directory>", start);
        if (end == std::string_view::npos) continue;
        std::string_view name = block.substr(start, end - start);
        while (!name.empty() && (name.front() == ' ' || name.front() == '\n'))
            name.remove_prefix(1);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\n')) name.remove_suffix(1);
        // A file name only: never a way out of the directories folder.
        if (!name.empty() && name.find('/') == std::string_view::npos && name != "." &&
            name != "..")
            return std::string(name);
    }
    return {};
}

namespace {

// The value of key in the [Desktop Entry] group, unescaped; empty when absent.
std::string EntryValue(std::string_view text, std::string_view key) {
    bool inMain = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Moved on before the tests below, so that each continue goes to the next line.
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Every group header switches the state. Keys of other groups, such as the Name of a
        // Desktop Action, are therefore not taken for the entry's own.
        if (!line.empty() && line.front() == '[') {
            inMain = line == "[Desktop Entry]";
            continue;
        }
        if (!inMain || line.substr(0, key.size()) != key) continue;
        std::string_view rest = line.substr(key.size());
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        // After the key only blanks and the equals sign may follow. Looking for Name thus skips a
        // line with Name[de]=, where a bracket follows. The first line that fits decides.
        if (rest.empty() || rest.front() != '=') continue;
        rest.remove_prefix(1);
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        std::string value;
        for (size_t i = 0; i < rest.size(); ++i) {
            // A backslash at the very end has nothing to escape and is kept as it is.
            if (rest[i] != '\\' || i + 1 == rest.size()) {
                value += rest[i];
                continue;
            }
            // Takes both characters of the pair at once, so a doubled backslash followed by n
            // yields one backslash and the letter n, not a line break. An unlisted character
            // stands for itself, which also covers the doubled backslash.
            char next = rest[++i];
            value += next == 'n'   ? '\n'
                     : next == 't' ? '\t'
                     : next == 'r' ? '\r'
                     : next == 's' ? ' '
                                   : next;
        }
        return value;
    }
    return {};
}

} // namespace

// Name[de] goes before Name[de_DE]; a missing and an empty value are treated alike. There is no
// fallback to the plain Name, so an empty result tells the caller that the entry has no German
// name.
std::string GermanEntryName(std::string_view entryText) {
    std::string name = EntryValue(entryText, "Name[de]");
    return name.empty() ? EntryValue(entryText, "Name[de_DE]") : name;
}

// TryExec is read because it holds the bare path; Exec would need its quoting and field codes
// removed first.
std::string EntryProgram(std::string_view entryText) {
    return EntryValue(entryText, "TryExec");
}

// A category is listed once, however many of the menus name it. The rule has to appear literally,
// without blanks inside the element, the same form DirectoryFileOfCategory looks for.
std::vector<std::string> CategoriesInMenus(const std::vector<std::string>& menuTexts) {
    std::vector<std::string> found;
    for (const std::string& category : MainCategories()) {
        std::string rule = "<Category>" + category + "</Category>";
        bool named = std::any_of(menuTexts.begin(), menuTexts.end(), [&](const std::string& text) {
            return text.find(rule) != std::string::npos;
        });
        if (named) found.push_back(category);
    }
    return found;
}

} // namespace tarquel
