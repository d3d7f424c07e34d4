/*
 * Edits a list of external programs and keeps the list box selection in step with it. The
 * selection is -1 for nothing, an index into programs, or programs.size() for the extra item, and
 * each change to the list must leave it in that range. Add and Replace check their fields with
 * Acceptable before touching anything, so a refused call changes neither list nor selection.
 */
#include "app/ProgramListEditor.h"

#include "base/Utf8Fold.h"

#include <algorithm>

namespace tarquel {

ProgramListEditor::ProgramListEditor(std::vector<ExternalProgram> list)
    : programs(std::move(list)), selected(0) {
    // Cuts a longer list so that the limit holds from the start; CanAdd only compares against it.
    if (programs.size() > MaxPrograms) programs.resize(MaxPrograms);
    selected = static_cast<int>(programs.size()); // the extra item
}

std::vector<std::string> ProgramListEditor::Items() const {
    std::vector<std::string> items;
    for (const ExternalProgram& p : programs) items.push_back(p.menuText);
    items.emplace_back(NewItem);
    return items;
}

void ProgramListEditor::Select(int index) {
    if (index < 0) {
        selected = -1;
        return;
    }
    // The upper bound is size() and not size() - 1, because the extra item sits at that index.
    selected = std::min(index, static_cast<int>(programs.size()));
}

bool ProgramListEditor::SelectedIsProgram() const {
    return selected >= 0 && static_cast<size_t>(selected) < programs.size();
}

ExternalProgram ProgramListEditor::Shown() const {
    return SelectedIsProgram() ? programs[static_cast<size_t>(selected)] : ExternalProgram{};
}

// The order of the list below decides the result: a ";" in both program and directory gives 2.
int ProgramListEditor::FieldWithSeparator(const ExternalProgram& fields) {
    int field = 0;
    for (const std::string* f : {&fields.menuText, &fields.program, &fields.directory}) {
        ++field;
        if (f->find(';') != std::string::npos) return field;
    }
    return 0;
}

// except is the index left out of the duplicate test; -1 matches no index, so Add compares with
// each entry.
bool ProgramListEditor::Acceptable(const ExternalProgram& fields, int except) const {
    if (fields.menuText.empty() || fields.program.empty()) return false;
    if (FieldWithSeparator(fields) != 0) return false;
    for (size_t i = 0; i < programs.size(); ++i)
        if (static_cast<int>(i) != except && EqualUtf8NoCase(programs[i].menuText, fields.menuText))
            return false;
    return true;
}

bool ProgramListEditor::Add(const ExternalProgram& fields) {
    if (!CanAdd() || !Acceptable(fields, -1)) return false;
    // With three programs and the extra item selected, at is 3: the entry goes to the end and
    // selected becomes 4, the extra item again. With nothing selected, the entry goes to index 0
    // and selected becomes 1.
    size_t at = selected < 0 ? 0 : static_cast<size_t>(selected);
    programs.insert(programs.begin() + static_cast<std::ptrdiff_t>(at), fields);
    // The item that was selected stays selected; it moved down by one.
    selected = static_cast<int>(at) + 1;
    changed = true;
    return true;
}

bool ProgramListEditor::Replace(const ExternalProgram& fields) {
    if (!SelectedIsProgram() || !Acceptable(fields, selected)) return false;
    ExternalProgram& entry = programs[static_cast<size_t>(selected)];
    // Must be compared before the assignment, after which both would be equal. Replacing an entry
    // with equal fields succeeds without marking the list as changed.
    if (entry != fields) changed = true;
    entry = fields;
    return true;
}

bool ProgramListEditor::Delete() {
    if (!SelectedIsProgram()) return false;
    programs.erase(programs.begin() + selected);
    // After deleting index 2 of three programs, selected is still 2, which is now the extra item.
    selected = std::min(selected, static_cast<int>(programs.size()));
    changed = true;
    return true;
}

bool ProgramListEditor::Move(int delta) {
    if (!SelectedIsProgram()) return false;
    int to = selected + delta;
    if (to < 0 || to >= static_cast<int>(programs.size())) return false;
    std::swap(programs[static_cast<size_t>(selected)], programs[static_cast<size_t>(to)]);
    selected = to;
    changed = true;
    return true;
}

} // namespace tarquel
