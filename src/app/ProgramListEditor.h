// The rules of the dialog that installs external programs, without widgets.
// It works on a copy of the list; its list box shows the menu texts of the
// entries and, at the end, one extra item (a tab) that stands for a new
// entry. At most nine programs: adding is refused while the list box holds
// ten items.
#pragma once

#include "settings/ExternalProgram.h"

#include <string>
#include <vector>

namespace tarquel {

class ProgramListEditor {
public:
    static constexpr size_t MaxPrograms = 9;
    // The extra item that stands for a new entry.
    static constexpr const char* NewItem = "\t";

    explicit ProgramListEditor(std::vector<ExternalProgram> programs);

    // The list box: every menu text, then the extra item.
    std::vector<std::string> Items() const;
    int Selected() const { return selected; }
    // Selects list box item index (clamped); -1 selects nothing.
    void Select(int index);
    // The entry shown in the fields: the selected program, or an empty one
    // for the extra item.
    ExternalProgram Shown() const;
    bool SelectedIsProgram() const;
    bool CanAdd() const { return programs.size() < MaxPrograms; }
    // The first field of menu text, program and directory (1, 2, 3) that
    // holds a ";", which separates the fields in the settings file (the
    // arguments escape theirs); 0 when none does.
    static int FieldWithSeparator(const ExternalProgram& fields);

    // "Hin&zufügen": inserts fields as a new entry before the selected item
    // (at the start when nothing is selected). Refused (false; the dialog
    // beeps) when the list is full, the menu text or the program is empty,
    // another entry has the menu text without regard to case, or a field
    // holds a ";" that the settings file could not keep apart.
    bool Add(const ExternalProgram& fields);
    // "&Ersetzen": the selected entry takes the fields, in place; refused
    // like Add except that the entry's own menu text is no duplicate.
    bool Replace(const ExternalProgram& fields);
    // "&Löschen": removes the selected entry; the item now at its place (or
    // the last one) is selected.
    bool Delete();

    // Moves the selected entry one place up or down (the extra item stays
    // last); false when it cannot move.
    bool Move(int delta);

    const std::vector<ExternalProgram>& Programs() const { return programs; }
    bool Changed() const { return changed; }

private:
    bool Acceptable(const ExternalProgram& fields, int except) const;

    std::vector<ExternalProgram> programs;
    int selected;
    bool changed = false;
};

} // namespace tarquel
