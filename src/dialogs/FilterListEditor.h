// The rules of the "Dateifilter" dialog: a list of the filters (description,
// tab, pattern) with one empty line at the end for a new entry, and adding,
// replacing and deleting entries with the pattern checks. The Qt dialog shows
// Lines() and passes the user's commands here.
#pragma once

#include "dialogs/FileFilter.h"

#include <string>
#include <string_view>

namespace tarquel {

enum class FilterEditError {
    None,
    Invalid, // "Der Dateifilter ist nicht korrekt!" (also for an "@" in the description)
    Exists,  // "Der Dateifilter existiert bereits!"
};

class FilterListEditor {
public:
    static constexpr size_t DescriptionLimit = 40; // characters
    static constexpr size_t PatternLimit = 255;
    // Adding is possible while the list (with its empty line) has at most
    // this many lines, which allows nine filters.
    static constexpr size_t MaxLinesForAdd = 9;

    // Lists the filters and selects the empty last line.
    explicit FilterListEditor(const FileFilterList& filters);

    size_t LineCount() const { return lines.size(); }
    // Description, a tab and the pattern; "" for the empty last line.
    std::string LineText(size_t index) const;
    const FileFilter& Line(size_t index) const { return lines[index]; }

    int Selected() const { return selected; } // -1 = none
    // Selects a line (-1 or out of range: none).
    void Select(int index);

    bool CanAdd() const { return lines.size() <= MaxLinesForAdd; }
    // Replace and delete need a selected line that is not the empty one.
    bool CanReplaceOrDelete() const;

    // The fields of the "selektierter/neuer Eintrag" group. Add inserts the
    // entry before the selected line (at the top when none is) and selects
    // it; Replace puts it in the selected line's place; Delete removes the
    // selected line and selects the one now at its place.
    FilterEditError Add(std::string_view description, std::string_view pattern);
    FilterEditError Replace(std::string_view description, std::string_view pattern);
    bool Delete();

    bool Changed() const { return changed; }
    // All lines but the empty last one.
    FileFilterList Result() const;

private:
    FilterEditError Build(std::string_view description, std::string_view pattern, int ignoreLine,
                          FileFilter& out) const;
    bool IsEmptyLine(size_t index) const { return index + 1 == lines.size(); }

    FileFilterList lines; // the last one is the empty line
    int selected = -1;
    bool changed = false;
};

// Shows the message of a refused entry (caption "Tarquel: Dateifilter",
// exclamation icon). Nothing for FilterEditError::None.
void ReportFilterError(FilterEditError error);

} // namespace tarquel
