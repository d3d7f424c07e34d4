/*
 * Fills a FileChooserRequest from the caller's options, runs the file dialog on it and copies the
 * accepted choice into a plain result struct. The dialogs work on the state from Pickers(), unless
 * the caller of EditFileFilters passes its own. A cancelled dialog gives nullopt, or false from
 * the filter editor.
 */
#include "dialogs/qt/FilePickers.h"

#include "dialogs/qt/FileDialog.h"
#include "dialogs/qt/FilterListDialog.h"

namespace tarquel {

std::optional<OpenFileResult> ChooseOpenFile(QWidget* owner, const OpenFileOptions& options) {
    FileChooserRequest request;
    request.mode = ChooserMode::Open;
    request.titleId = options.titleId;
    request.mustExist = options.mustExist;
    request.ownFilters = options.ownFilters;
    request.initialName = options.initialName;
    request.options.readOnly = options.offerReadOnly ? 0 : -1;
    // -1 leaves the option out, 0 and 1 are its start states: -5 becomes -1, 7 becomes 1.
    request.options.openAsHex = options.openAsHex < 0 ? -1 : (options.openAsHex ? 1 : 0);
    request.helpTopic = options.helpTopic;
    FileDialog dialog(owner, Pickers(), std::move(request));
    if (dialog.exec() != QDialog::Accepted || !dialog.Result()) return std::nullopt;
    const FileChoice& choice = *dialog.Result();
    // Compared with 1, not tested for nonzero, because -1 (not offered) would otherwise read as
    // chosen.
    return OpenFileResult{choice.path, choice.options.openAsHex == 1, choice.options.readOnly == 1};
}

std::optional<SaveFileResult> ChooseSaveFile(QWidget* owner, const SaveFileOptions& options) {
    FileChooserRequest request;
    request.mode = ChooserMode::Save;
    request.titleId = options.titleId;
    request.initialName = options.initialName;
    // Values above 2 are cut to 2, so 5 starts with the CR button checked.
    request.options.lineEnd = options.lineEnd < 0 ? -1 : std::min(options.lineEnd, 2);
    request.helpTopic = options.helpTopic;
    FileDialog dialog(owner, Pickers(), std::move(request));
    if (dialog.exec() != QDialog::Accepted || !dialog.Result()) return std::nullopt;
    const FileChoice& choice = *dialog.Result();
    return SaveFileResult{choice.path, choice.options.lineEnd};
}

bool EditFileFilters(QWidget* owner) {
    return EditFileFilters(owner, Pickers());
}

bool EditFileFilters(QWidget* owner, FilePickerState& state) {
    FilterListDialog dialog(owner, state.filters);
    // Ok on an unchanged list counts as no edit and leaves filtersChanged as it was.
    if (dialog.exec() != QDialog::Accepted || !dialog.Changed()) return false;
    state.filters = dialog.Result();
    state.filtersChanged = true;
    return true;
}

} // namespace tarquel
