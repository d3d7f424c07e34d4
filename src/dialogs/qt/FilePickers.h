// The file pickers that the commands call. Both run the program's file
// dialog modally over owner with the shared picker state (Pickers()) and
// return nothing when the user cancels.
#pragma once

#include "dialogs/FileFilter.h"
#include "dialogs/FilePickerState.h"

#include <optional>
#include <string>

class QWidget;

namespace tarquel {

struct OpenFileOptions {
    int titleId = 17; // "Datei öffnen"
    bool mustExist = true;
    bool offerReadOnly = false;
    // "He&x-Editor": its state at start; -1 = not offered.
    int openAsHex = -1;
    // A type list of the caller's own (program browse, help file choice);
    // empty: the user's filter list.
    FileFilterList ownFilters;
    int helpTopic = 0; // 0 = no "&Hilfe" button
    // The name field at start (with ownFilters); empty = the usual start.
    std::string initialName;
};

struct OpenFileResult {
    std::string path;
    bool openAsHex = false; // false when not offered
    bool readOnly = false;  // false when not offered
};

struct SaveFileOptions {
    int titleId = 19;        // "Datei speichern unter"
    std::string initialName; // the name field at start
    // The line-end button checked at start (0 CR LF, 1 LF, 2 CR); -1 = the
    // buttons are not offered.
    int lineEnd = -1;
    int helpTopic = 0;
};

struct SaveFileResult {
    std::string path;
    int lineEnd = -1; // the chosen line end; -1 when not offered
};

std::optional<OpenFileResult> ChooseOpenFile(QWidget* owner, const OpenFileOptions& options);
std::optional<SaveFileResult> ChooseSaveFile(QWidget* owner, const SaveFileOptions& options);

// The "Dateifilter" dialog over the shared filter list. True when the user
// changed the list and confirmed it; the list in Pickers() is then replaced
// and marked as changed for StorePickerSettings.
bool EditFileFilters(QWidget* owner);
// The same over the filter list of state.
bool EditFileFilters(QWidget* owner, FilePickerState& state);

} // namespace tarquel
