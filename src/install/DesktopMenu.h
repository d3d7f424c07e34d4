// The program item of the installation on this system: a desktop entry for
// the editor in $XDG_DATA_HOME/applications that declares the text types it
// opens and a print action. A new group becomes a submenu of its own through
// the desktop menu's merge folder ($XDG_CONFIG_HOME/menus/
// applications-merged) and a directory entry; an existing group is one of the
// main categories that the installed menus show. Texts only: writing them is
// the caller's (Installation).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarquel {

// One argument of an Exec line: quoted when it holds a blank or a reserved
// character, with '"', '`', '$' and '\' escaped inside the quotes, and '%'
// doubled. The result is then a string value (EscapeDesktopValue).
std::string QuoteExecArgument(std::string_view argument);
// A desktop-file string value: '\' doubled, line feed, tab and carriage
// return as \n, \t, \r.
std::string EscapeDesktopValue(std::string_view value);

struct DesktopEntryInfo {
    std::string name;     // the program item's name
    std::string program;  // absolute path of the editor
    std::string icon;     // absolute path of the icon
    std::string category; // the main category (existing group) or "" (new group)
};

// The MIME types the editor declares it opens.
const std::vector<std::string>& TextMimeTypes();

std::string DesktopEntryText(const DesktopEntryInfo& info);
// The directory entry naming a new group's submenu.
std::string DirectoryEntryText(std::string_view groupName, std::string_view icon);
// The merge file that puts the desktop entry into the group's submenu.
std::string MenuMergeText(std::string_view groupName, std::string_view directoryFile,
                          std::string_view desktopFile);
// The association file written into the target directory: the editor as the
// default handler of its types, in mimeapps.list form (written, not applied).
std::string MimeAppsText(std::string_view desktopFile);

// A name usable in file names for a group: letters and digits kept, anything
// else "-", prefixed "tarqul-".
std::string GroupFileStem(std::string_view groupName);

// The freedesktop main categories, in the order they are offered.
const std::vector<std::string>& MainCategories();
// The main categories that the menu files' texts name in <Category> rules,
// in MainCategories() order.
std::vector<std::string> CategoriesInMenus(const std::vector<std::string>& menuTexts);

// An existing group as offered: the category the entry gets and the name
// the menu shows for it.
struct MenuGroup {
    std::string category;
    std::string name;
    bool operator==(const MenuGroup&) const = default;
};

// The German name of a main category as the usual menus show it
// ("Utility": "Zubehör"); the category itself when it has none.
std::string GermanCategoryName(std::string_view category);
// The directory entry file ("Utility.directory") of the submenu whose
// <Include> rule names category in menuText; empty when there is none.
std::string DirectoryFileOfCategory(std::string_view menuText, std::string_view category);
// The German name of a directory or desktop entry: Name[de], else
// Name[de_DE], else empty (then the caller has a better one).
std::string GermanEntryName(std::string_view entryText);
// The TryExec value (unescaped) of a desktop entry; empty when it has none.
std::string EntryProgram(std::string_view entryText);

} // namespace tarquel
