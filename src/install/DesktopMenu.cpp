/*
 * Composes the texts of the desktop files as strings, with the escaping that suits each place: the
 * program in Exec is quoted and then escaped as a value, names and paths are escaped as values,
 * and menu XML goes through EscapeMarkup. The entry and the association file draw on the same
 * TextMimeTypes list, so the declared and the associated types agree. File names passed in must be
 * those under which the caller writes the desktop and directory entries, or the menu does not find
 * them.
 */
#include "install/DesktopMenu.h"

#include "base/MarkupText.h"

#include <algorithm>

namespace tarquel {

std::string QuoteExecArgument(std::string_view argument) {
    // An empty argument needs its quotes, or it would vanish from the command line.
    bool quote = argument.empty();
    for (char c : argument) {
        if (std::string_view(" \t\n\"'\\><~|&;$*?#()`").find(c) != std::string_view::npos)
            quote = true;
    }
    std::string out;
    if (quote) out += '"';
    for (char c : argument) {
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) out += '\\';
        // A single % starts a field code in Exec, so 50% becomes 50%%, with or without quotes.
        if (c == '%') out += '%';
        out += c;
    }
    if (quote) out += '"';
    return out;
}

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
    // The order matters, because a reader undoes the value escapes first and the quotes second:
    // /opt/a$b becomes "/opt/a\$b" and then "/opt/a\\$b", quotes included.
    std::string program = EscapeDesktopValue(QuoteExecArgument(info.program));
    std::string text = "[Desktop Entry]\n"
                       "Type=Application\n"
                       "Version=1.4\n";
    text += "Name=" + EscapeDesktopValue(info.name) + "\n";
    text += "GenericName=Texteditor\n"
            "Comment=Text- und Hex-Editor für Windows- und DOS-Texte\n";
    // %F passes all the chosen files to one call; the print action below uses %f, one file per
    // call.
    text += "Exec=" + program + " %F\n";
    // TryExec is a plain path and no command line, so it takes neither quotes nor a doubled %.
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
    // The name here must match the group header [Desktop Action Drucken] below, or the action is
    // not found.
    text += "Actions=Drucken;\n";
    text += "\n[Desktop Action Drucken]\n"
            "Name=Drucken\n";
    text += "Exec=" + program + " /P %f\n";
    return text;
}

std::string DirectoryEntryText(std::string_view groupName, std::string_view icon) {
    std::string text = "[Desktop Entry]\n"
                       "Type=Directory\n";
    text += "Name=" + EscapeDesktopValue(groupName) + "\n";
    text += "Icon=" + EscapeDesktopValue(icon) + "\n";
    return text;
}

std::string MenuMergeText(std::string_view groupName, std::string_view directoryFile,
                          std::string_view desktopFile) {
    std::string text = "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                       " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
                       "<Menu>\n"
                       "  <Name>Applications</Name>\n"
                       "  <Menu>\n";
    // The inner menu nests in the one named Applications, so merging adds a submenu there.
    text += "    <Name>" + EscapeMarkup(groupName) + "</Name>\n";
    text += "    <Directory>" + EscapeMarkup(directoryFile) + "</Directory>\n";
    text += "    <Include>\n";
    text += "      <Filename>" + EscapeMarkup(desktopFile) + "</Filename>\n";
    text += "    </Include>\n"
            "  </Menu>\n"
            "</Menu>\n";
    return text;
}

std::string MimeAppsText(std::string_view desktopFile) {
    std::string text = "[Default Applications]\n";
    for (const std::string& type : TextMimeTypes())
        text += type + "=" + std::string(desktopFile) + "\n";
    return text;
}

std::string GroupFileStem(std::string_view groupName) {
    std::string stem = "tarqul-";
    // "C++ Tools" gives tarqul-C---Tools. The test runs per byte, so a two-byte UTF-8 letter
    // becomes two dashes.
    for (char c : groupName) {
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        stem += keep ? c : '-';
    }
    return stem;
}

const std::vector<std::string>& MainCategories() {
    static const std::vector<std::string> categories = {
        "AudioVideo", "Audio",  "Video",   "Development", "Education", "Game",    "Graphics",
        "Network",    "Office", "Science", "Settings",    "System",    "Utility",
    };
    return categories;
}

std::vector<std::string> CategoriesInMenus(const std::vector<std::string>& menuTexts) {
    std::vector<std::string> found;
    // Walking the categories outside and the texts inside gives MainCategories() order and names a
    // category once, however many files hold it.
    for (const std::string& category : MainCategories()) {
        // The tags are part of the search, so Audio is not found inside AudioVideo.
        std::string rule = "<Category>" + category + "</Category>";
        bool named = std::any_of(menuTexts.begin(), menuTexts.end(), [&](const std::string& text) {
            return text.find(rule) != std::string::npos;
        });
        if (named) found.push_back(category);
    }
    return found;
}

} // namespace tarquel
