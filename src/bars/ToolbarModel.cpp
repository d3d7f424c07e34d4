/*
 * Keeps one live button for each row of the current table and links them to the geometry and the
 * state rules. An index means the same button in the table, in the button list and in Positions().
 * Swapping the table builds new buttons with default states, so enabled and switch states have to
 * be applied again afterwards.
 */
#include "bars/ToolbarModel.h"

namespace tarquel {

ToolbarModel::ToolbarModel(bool vertical, bool flat)
    : vertical(vertical), flat(flat),
      geometry(ToolbarGeometry::ForPicture(ToolPictureWidth, ToolPictureHeight)),
      table(NoDocumentButtons()) {
    Rebuild();
}

void ToolbarModel::Rebuild() {
    // References from Button() become invalid here, and a press or hover in progress is forgotten.
    buttons.clear();
    buttons.reserve(table.size());
    for (const ToolButtonDef& def : table) buttons.emplace_back(def);
}

bool ToolbarModel::SetDocumentsOpen(bool open) {
    if (open == documentsOpen) return false;
    documentsOpen = open;
    // The table has to change before Rebuild, which reads it.
    table = open ? DocumentButtons() : NoDocumentButtons();
    Rebuild();
    return true;
}

bool ToolbarModel::SetVertical(bool v) {
    if (v == vertical) return false;
    // The flag is enough, because positions and length are computed on request.
    vertical = v;
    return true;
}

int ToolbarModel::IndexOfCommand(int command) const {
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].Command() == command) return static_cast<int>(i);
    return -1;
}

int ToolbarModel::IndexOfNotifyId(int notifyId) const {
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].Def().notifyId == notifyId) return static_cast<int>(i);
    return -1;
}

std::vector<ButtonPosition> ToolbarModel::Positions() const {
    return PlaceButtons(table, geometry, vertical, flat);
}

int ToolbarModel::Length() const {
    return ToolbarLength(table, geometry, vertical, flat);
}

bool ToolbarModel::Enable(int command, bool flag) {
    const int i = IndexOfCommand(command);
    // The index is tested first, since -1 cast to size_t would reach far outside the list.
    return i >= 0 && buttons[static_cast<size_t>(i)].SetEnabled(flag);
}

bool ToolbarModel::SetToggle(int command, bool on) {
    const int i = IndexOfCommand(command);
    return i >= 0 && buttons[static_cast<size_t>(i)].SetToggle(on);
}

std::vector<size_t> ToolbarModel::ApplyStates(const ButtonStateInput& input) {
    std::vector<size_t> changed;
    for (const ButtonRule& rule : ComputeButtonStates(input)) {
        const int i = IndexOfCommand(rule.command);
        // A rule may name a command that the current set lacks.
        if (i < 0) continue;
        ToolButton& button = buttons[static_cast<size_t>(i)];
        bool looks = button.SetEnabled(rule.enabled);
        // A negative toggle leaves the switch alone. A held switch is skipped because MouseMove
        // flips it relative to its present state, and a value set in between would end up
        // reversed.
        if (rule.toggle >= 0 && !button.Held()) looks |= button.SetToggle(rule.toggle == 1);
        if (looks) changed.push_back(static_cast<size_t>(i));
    }
    return changed;
}

} // namespace tarquel
