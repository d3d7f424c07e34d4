/*
 * Holds the logic of a file dialog apart from its drawing: the folder shown, its entries, the name
 * field and the filter. The constructor settles the pattern before the first listing, because List
 * filters by activePattern. Confirm then either changes the listing or shows a message and stays,
 * or stores a result and ends the dialog. The FilePickerState passed in is shared and written to,
 * so the filter, a typed pattern and the recent folders carry over to later dialogs.
 */
#include "dialogs/FileChooser.h"

#include "base/MessageService.h"
#include "base/StringTable.h"
#include "dialogs/MessageBoxes.h"
#include "fs/FileSystem.h"
#include "fs/FileSystemLayer.h"

#include <algorithm>
#include <cstdlib>

namespace tarquel {
namespace {

// The texts of the system's own file dialogs.
constexpr std::string_view PathNotFound =
    "%s\nDer Pfad wurde nicht gefunden.\nÜberprüfen Sie, ob der richtige Pfad angegeben wurde.";
constexpr std::string_view FileNotFound = "%s\nDie Datei wurde nicht gefunden.\nÜberprüfen Sie, "
                                          "ob der richtige Dateiname angegeben wurde.";
constexpr std::string_view CreateQuestion =
    "Die Datei %s ist nicht vorhanden.\nSoll sie erstellt werden?";
constexpr std::string_view OverwriteQuestion =
    "%s ist bereits vorhanden.\nSoll die Datei ersetzt werden?";
constexpr std::string_view NotAFile = "%s\nist keine Datei.";

constexpr std::string_view AllFiles = "*.*";

// Expects a path from ResolvePath: "/a/b" gives "/a", and "/a" gives "/". The view may point into
// path, so path must outlive it.
std::string_view ParentOf(std::string_view path) {
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos || slash == 0) return "/";
    return path.substr(0, slash);
}

// One pattern that starts with a dot turns hidden entries on for the whole list of patterns.
bool AnyPatternHidden(std::string_view patterns) {
    for (const std::string& p : SplitPatternList(patterns))
        if (p.front() == '.') return true;
    return false;
}

} // namespace

// Works on the text alone and never looks at the disk, so ".." after a symbolic link removes the
// link's name instead of following it. From "/home/u", "../x//./y" becomes "/home/x/y".
std::string ResolvePath(std::string_view base, std::string_view typed) {
    std::string joined;
    // Only "~" alone or before a slash means the home folder; "~name/x" is an ordinary relative
    // name.
    if (!typed.empty() && typed.front() == '~' && (typed.size() == 1 || typed[1] == '/')) {
        const char* home = std::getenv("HOME");
        joined = std::string(home && *home ? home : "/") + "/" + std::string(typed.substr(1));
    } else if (!typed.empty() && typed.front() == '/') {
        joined = std::string(typed);
    } else {
        joined = std::string(base) + "/" + std::string(typed);
    }
    // These views point into joined, which must stay unchanged until out is built.
    std::vector<std::string_view> parts;
    std::string_view rest = joined;
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // At the root ".." has nothing to remove and is ignored.
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string out;
    for (std::string_view p : parts) {
        out += '/';
        out += p;
    }
    // A trailing slash is lost here ("/a/b/" gives "/a/b"), so a caller that cares must look at
    // the typed text.
    return out.empty() ? "/" : out;
}

FileChooser::FileChooser(FilePickerState& state, FileChooserRequest req)
    : state(state), request(std::move(req)) {
    const bool own = !request.ownFilters.empty();
    filters = own ? request.ownFilters : state.filters;
    if (!filters.empty()) {
        // The stored index counts from 1: with 3 filters, 3 selects the last one, while 0 or 4
        // falls back to the first.
        int index = own ? 0 : state.filterIndex - 1;
        selectedFilter = index < 0 || index >= static_cast<int>(filters.size()) ? 0 : index;
    }
    if (request.mode == ChooserMode::Open && !own)
        nameField = state.rememberedPattern;
    else
        nameField = request.initialName;
    std::string_view lastComponent = FileNamePart(nameField);
    if (HasWildcard(lastComponent))
        activePattern = std::string(lastComponent);
    else if (selectedFilter >= 0)
        activePattern = filters[static_cast<size_t>(selectedFilter)].pattern;
    else
        activePattern = std::string(AllFiles);

    // A name with a folder part (the document's full path for "save as")
    // starts the dialog in that folder with only the name in the field.
    std::string current;
    if (!GetCurrentDir(current)) current = "/";
    std::string_view namePart = FileNamePart(nameField);
    if (namePart.size() != nameField.size()) {
        std::string folder =
            ResolvePath(current, nameField.substr(0, nameField.size() - namePart.size()));
        // If the folder does not exist, the field keeps the full name and the dialog starts in the
        // current directory.
        if (DirectoryExists(folder)) {
            current = folder;
            // namePart points into nameField, hence the temporary copy before the assignment.
            nameField = std::string(namePart);
        }
    }
    if (!List(current)) List("/");
}

// Members change only after ListDirectory succeeds, so a failed call leaves the old folder and its
// entries in place. Set activePattern before calling.
bool FileChooser::List(const std::string& path) {
    std::vector<DirectoryEntry> entries;
    ListOptions options;
    options.patterns = activePattern;
    options.includeHidden = AnyPatternHidden(activePattern);
    if (!ListDirectory(path, entries, options)) return false;
    directory = path;
    directories.clear();
    files.clear();
    if (directory != "/") {
        DirectoryEntry up;
        up.name = "..";
        up.isDirectory = true;
        directories.push_back(std::move(up));
    }
    for (DirectoryEntry& e : entries) (e.isDirectory ? directories : files).push_back(std::move(e));
    return true;
}

bool FileChooser::EnterDirectory(std::string_view path) {
    std::string target = ResolvePath(directory, path);
    if (!DirectoryExists(target) || !List(target)) {
        Messages().Beep();
        return false;
    }
    return true;
}

// Choosing a filter replaces a typed pattern and forgets the remembered one. The shared filter
// index is left alone until Confirm accepts a file.
void FileChooser::ChooseFilter(int index) {
    if (index < 0 || index >= static_cast<int>(filters.size())) return;
    selectedFilter = index;
    activePattern = filters[static_cast<size_t>(index)].pattern;
    state.rememberedPattern.clear();
    List(directory);
}

// Takes over a changed shared filter list; a dialog with filters of its own ignores it.
void FileChooser::UseFilterList() {
    if (!request.ownFilters.empty()) return;
    filters = state.filters;
    if (filters.empty()) {
        selectedFilter = -1;
        activePattern = std::string(AllFiles);
        state.rememberedPattern.clear();
        List(directory);
        return;
    }
    // Keeps the selection within the new list: index 4 of a list cut to 3 becomes 2, and -1
    // becomes 0.
    ChooseFilter(std::clamp(selectedFilter, 0, static_cast<int>(filters.size()) - 1));
}

// The checks run from pattern to folder to file, and each one relies on those before it having
// returned. Nothing is stored as a result until all have passed.
FileChooser::Outcome FileChooser::Confirm(std::string_view typed,
                                          const FileDialogOptions& options) {
    std::string name(typed);
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.erase(0, 1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
    nameField = name;
    if (name.empty()) return Outcome::Stay;
    const std::string caption = Caption(request.titleId);

    std::string_view last = FileNamePart(name);
    if (HasWildcard(last)) {
        // A pattern: filter the listing (in the directory it names, if any)
        // and remember it for the next open dialog.
        std::string_view dirPart = std::string_view(name).substr(0, name.size() - last.size());
        std::string target = dirPart.empty() ? directory : ResolvePath(directory, dirPart);
        std::string previous = activePattern;
        // List reads activePattern, so it is set first and put back if the folder cannot be shown.
        activePattern = std::string(last);
        if (!DirectoryExists(target) || !List(target)) {
            activePattern = previous;
            Messages().Show(caption, FormatString(PathNotFound, name), MessageIcon::Exclamation,
                            MessageButtons::Ok);
            return Outcome::Stay;
        }
        nameField = activePattern;
        state.rememberedPattern = activePattern;
        return Outcome::Stay;
    }

    std::string path = ResolvePath(directory, name);
    FileStat st;
    const bool exists = Files().Stat(path, st);
    if (exists && st.isDirectory) {
        if (List(path))
            nameField = activePattern;
        else
            Messages().Beep();
        return Outcome::Stay;
    }
    // Existing folders have returned by now, so a name ending in a slash cannot be met. The slash
    // is tested on name because path no longer has it.
    if (name.back() == '/' || !DirectoryExists(std::string(ParentOf(path)))) {
        Messages().Show(caption, FormatString(PathNotFound, name), MessageIcon::Exclamation,
                        MessageButtons::Ok);
        return Outcome::Stay;
    }
    // Turns away what exists but is neither folder nor regular file, such as a device or a pipe.
    if (exists && !st.isRegular) {
        Messages().Show(caption, FormatString(NotAFile, name), MessageIcon::Exclamation,
                        MessageButtons::Ok);
        return Outcome::Stay;
    }
    if (request.mode == ChooserMode::Open && !exists) {
        if (request.mustExist) {
            Messages().Show(caption, FormatString(FileNotFound, name), MessageIcon::Exclamation,
                            MessageButtons::Ok);
            return Outcome::Stay;
        }
        // Nothing is created here; a yes only lets the missing path through to the result.
        if (Messages().Show(caption, FormatString(CreateQuestion, name), MessageIcon::Question,
                            MessageButtons::YesNo) != MessageAnswer::Yes)
            return Outcome::Stay;
    }
    if (request.mode == ChooserMode::Save && exists &&
        Messages().Show(caption, FormatString(OverwriteQuestion, name), MessageIcon::Exclamation,
                        MessageButtons::YesNo) != MessageAnswer::Yes)
        return Outcome::Stay;

    // Accepted: the chosen file's directory becomes the current one and the
    // newest recent directory.
    FileChoice choice;
    choice.path = path;
    choice.options = request.options;
    // A request value below 0 marks an option as not offered and stays -1 whatever the dialog
    // passes: offered -1 and chosen 1 give -1, offered 0 and chosen 1 give 1.
    auto take = [](int offered, int chosen) { return offered < 0 ? -1 : chosen; };
    choice.options.readOnly = take(request.options.readOnly, options.readOnly);
    choice.options.openAsHex = take(request.options.openAsHex, options.openAsHex);
    choice.options.lineEnd = take(request.options.lineEnd, options.lineEnd);
    const std::string folder(ParentOf(path));
    SetCurrentDir(folder);
    state.recentDirs.Remember(folder);
    // Stored counting from 1, as the constructor reads it. An index into the request's own filters
    // would mean nothing in the shared list, so it is not kept.
    if (request.ownFilters.empty() && selectedFilter >= 0) state.filterIndex = selectedFilter + 1;
    result = std::move(choice);
    Finish();
    return Outcome::Accepted;
}

// Drops only the result; a pattern remembered by Confirm survives unless Finish clears it.
void FileChooser::Cancel() {
    result.reset();
    Finish();
}

// A dialog with its own filters leaves no pattern behind, so the next open dialog on the shared
// filters does not start with one meant for other files.
void FileChooser::Finish() {
    if (!request.ownFilters.empty()) state.rememberedPattern.clear();
}

} // namespace tarquel
