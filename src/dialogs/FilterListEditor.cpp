/*
 * Edits a working copy of the filter list whose last element is an empty placeholder. Add and
 * Replace send both fields through Build, which checks them and fills a separate entry; the list
 * changes only after that succeeds, so a refused entry leaves lines, selection and the changed
 * flag as they were. Result hands back the copy without the placeholder.
 */
#include "dialogs/FilterListEditor.h"

#include "base/MessageService.h"
#include "base/StringTable.h"
#include "dialogs/MessageBoxes.h"
#include "dialogs/TextCase.h"

namespace tarquel {
namespace {

std::string_view SkipBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

} // namespace

FilterListEditor::FilterListEditor(const FileFilterList& filters) {
    lines.reserve(filters.size() + 1);
    for (const FileFilter& f : filters)
        lines.push_back({LimitCharacters(f.description, DescriptionLimit), f.pattern});
    lines.push_back({});
    selected = static_cast<int>(lines.size()) - 1;
}

std::string FilterListEditor::LineText(size_t index) const {
    // Without this case the placeholder would come out as a lone tab.
    if (IsEmptyLine(index)) return {};
    return lines[index].description + "\t" + lines[index].pattern;
}

void FilterListEditor::Select(int index) {
    selected = index >= 0 && index < static_cast<int>(lines.size()) ? index : -1;
}

bool FilterListEditor::CanReplaceOrDelete() const {
    return selected >= 0 && !IsEmptyLine(static_cast<size_t>(selected));
}

// ignoreLine is the line being replaced, so changing only its description does not count as a
// duplicate; Add passes -1, which matches no line. On an error, out may already be partly filled
// and must not be used.
FilterEditError FilterListEditor::Build(std::string_view description, std::string_view pattern,
                                        int ignoreLine, FileFilter& out) const {
    out.pattern = NormaliseFilterPattern(SkipBlanks(pattern));
    if (out.pattern.size() > PatternLimit || !IsValidFilterPattern(out.pattern))
        return FilterEditError::Invalid;
    // The bound leaves out the placeholder. Case is ignored because the constructor copies
    // existing patterns without lower-casing them.
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (static_cast<int>(i) != ignoreLine && EqualsIgnoringCase(lines[i].pattern, out.pattern))
            return FilterEditError::Exists;
    out.description = LimitCharacters(std::string(SkipBlanks(description)), DescriptionLimit);
    // "@" separates description and pattern in the settings file.
    if (out.description.find('@') != std::string::npos) return FilterEditError::Invalid;
    if (out.description.empty()) out.description = out.pattern;
    return FilterEditError::None;
}

FilterEditError FilterListEditor::Add(std::string_view description, std::string_view pattern) {
    // A full list also answers None, so only CanAdd tells that nothing was inserted. Nine lines
    // still allow an entry, giving ten; the next call stops here.
    if (!CanAdd()) return FilterEditError::None;
    FileFilter entry;
    FilterEditError error = Build(description, pattern, -1, entry);
    if (error != FilterEditError::None) return error;
    // With the placeholder selected, the entry goes in just before it; with no selection it goes
    // to the top. Either way the placeholder stays last.
    size_t at = selected < 0 ? 0 : static_cast<size_t>(selected);
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
    selected = static_cast<int>(at);
    changed = true;
    return FilterEditError::None;
}

FilterEditError FilterListEditor::Replace(std::string_view description, std::string_view pattern) {
    if (!CanReplaceOrDelete()) return FilterEditError::None;
    FileFilter entry;
    FilterEditError error = Build(description, pattern, selected, entry);
    if (error != FilterEditError::None) return error;
    lines[static_cast<size_t>(selected)] = std::move(entry);
    changed = true;
    return FilterEditError::None;
}

bool FilterListEditor::Delete() {
    if (!CanReplaceOrDelete()) return false;
    lines.erase(lines.begin() + selected);
    // The empty line is never deleted, so a line is always at this place.
    changed = true;
    return true;
}

FileFilterList FilterListEditor::Result() const {
    // end() - 1 is valid because the constructor adds the placeholder and no method removes it.
    return FileFilterList(lines.begin(), lines.end() - 1);
}

void ReportFilterError(FilterEditError error) {
    if (error == FilterEditError::None) return;
    Messages().Show(Caption("Dateifilter"),
                    error == FilterEditError::Invalid ? "Der Dateifilter ist nicht korrekt!"
                                                      : "Der Dateifilter existiert bereits!",
                    MessageIcon::Exclamation, MessageButtons::Ok);
}

} // namespace tarquel
