// The rules of the program's open and save dialogs, without pixels: which
// directory is shown and what it lists, the file types, the name field with
// Windows-style patterns ("*.txt;*.ini"), the options the caller asked for,
// and what confirming a name does (enter a directory, filter the list, ask
// before overwriting or creating, accept). The Qt dialog is a thin view of it.
#pragma once

#include "dialogs/FileFilter.h"
#include "dialogs/FilePickerState.h"
#include "fs/DirectoryListing.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarquel {

// The extra options of the pickers; -1 = not offered.
struct FileDialogOptions {
    int readOnly = -1;  // "Nur &lesen": 0 or 1
    int openAsHex = -1; // "He&x-Editor": 0 or 1
    int lineEnd = -1;   // 0 "Dos/&Win" (CR LF), 1 "&Unix" (LF), 2 "&Mac" (CR)

    bool operator==(const FileDialogOptions&) const = default;
};

enum class ChooserMode { Open, Save };

struct FileChooserRequest {
    ChooserMode mode = ChooserMode::Open;
    int titleId = 0; // caption: Caption(titleId)
    // The name field at start. Open dialogs that use the user's filter list
    // start with the remembered wildcard name instead. A name with a folder
    // part that exists starts the dialog in that folder.
    std::string initialName;
    // A list of file types of the caller's own (program browse, help file):
    // its first type is preselected, and afterwards the remembered wildcard
    // name is cleared and the shared type index stays as it was.
    FileFilterList ownFilters;
    bool mustExist = true; // open: the file must exist, else creating it is asked
    FileDialogOptions options;
    int helpTopic = 0; // topic of the "&Hilfe" button; 0 = no button
};

struct FileChoice {
    std::string path; // absolute
    FileDialogOptions options;
};

class FileChooser {
public:
    // Starts in the current directory, or in the folder the initial name
    // names.
    FileChooser(FilePickerState& state, FileChooserRequest request);

    const FileChooserRequest& Request() const { return request; }
    const std::string& Directory() const { return directory; }
    const FileFilterList& Filters() const { return filters; }
    int SelectedFilter() const { return selectedFilter; } // -1 when there are none
    // The patterns the file list is filtered with.
    const std::string& ActivePattern() const { return activePattern; }
    // What the name field shows: at start, and after a confirmation that kept
    // the dialog open.
    const std::string& NameField() const { return nameField; }
    // The sub-directories of Directory(), ".." first (except at "/").
    const std::vector<DirectoryEntry>& DirectoryEntries() const { return directories; }
    // The files of Directory() that match ActivePattern().
    const std::vector<DirectoryEntry>& FileEntries() const { return files; }

    // Changes into path (absolute, relative to Directory(), or starting with
    // "~"). False, with a beep and nothing changed, when it cannot be listed.
    bool EnterDirectory(std::string_view path);
    // A file type chosen from the list: it filters the listing, and the
    // remembered wildcard name is forgotten.
    void ChooseFilter(int index);
    // The user's filter list was edited while the dialog is open: the types
    // are read again and the type at the same place (or the first) is
    // chosen; without types every file is listed. A caller's own list stays.
    void UseFilterList();

    enum class Outcome { Stay, Accepted };
    // The user confirmed the name field (Enter, OK, double click on a file).
    // A wildcard name filters the listing and is remembered, a directory is
    // entered; a file name is checked (path, existence, overwrite or create
    // question) and accepted. options are the states of the offered controls.
    Outcome Confirm(std::string_view name, const FileDialogOptions& options);
    // The dialog was closed without a choice.
    void Cancel();

    // The accepted choice; nothing before Confirm accepted or after Cancel.
    const std::optional<FileChoice>& Result() const { return result; }

private:
    bool List(const std::string& path);
    void Finish();

    FilePickerState& state;
    FileChooserRequest request;
    FileFilterList filters;
    int selectedFilter = -1;
    std::string directory;
    std::string activePattern;
    std::string nameField;
    std::vector<DirectoryEntry> directories;
    std::vector<DirectoryEntry> files;
    std::optional<FileChoice> result;
};

// The absolute, lexically normalised form of typed ("~" = $HOME), relative to
// base; "." and ".." resolved, repeated "/" folded, no trailing "/".
std::string ResolvePath(std::string_view base, std::string_view typed);

} // namespace tarquel
