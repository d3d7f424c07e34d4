/*
 * Prepares argument lists for external programs, starts a file's associated program and reports
 * starts that fail. BuildArguments works on the list that SplitArguments returns, not on the text,
 * and that order must stay.
 */
#include "app/ProgramLaunch.h"

#include "base/MessageService.h"
#include "base/ProgramStarter.h"
#include "base/StringTable.h"
#include "dialogs/MessageBoxes.h"

namespace tarquel {

// inArgument is kept apart from current being empty, so "" yields an empty argument while a run of
// blanks yields none. For example, a "b ""c""" d gives three arguments: a, then b "c", then d. A
// quote left open runs to the end of the text, and what was collected still counts as an argument.
std::vector<std::string> SplitArguments(std::string_view text) {
    std::vector<std::string> args;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
                current += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
            inArgument = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inArgument) args.push_back(std::move(current));
            // A moved-from string has no guaranteed content, so it is cleared before reuse.
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument) args.push_back(std::move(current));
    return args;
}

bool WantsDocument(std::string_view text) {
    return text.find("%1") != std::string_view::npos;
}

std::vector<std::string> BuildArguments(std::string_view text, const std::string* documentName) {
    std::vector<std::string> args = SplitArguments(text);
    if (!documentName) return args;
    for (std::string& arg : args) {
        size_t at = arg.find("%1");
        if (at == std::string::npos) continue;
        arg.replace(at, 2, *documentName);
        break;
    }
    return args;
}

void ReportStartError(const std::string& program, const std::string& reason) {
    if (reason.empty()) {
        ShowStartError(program);
        return;
    }
    // A program text over 40 bytes shrinks to its file name, which leaves more of the limit of 400
    // for the reason at the end.
    std::string name = program.size() <= 40 ? program : std::string(FileNamePart(program));
    std::string text = FormatString(String(CannotStartText), name) + "\n\n" + reason;
    Messages().Show(Caption(StartProgramCaptionText), LimitCharacters(std::move(text), 400),
                    MessageIcon::Stop, MessageButtons::Ok);
}

bool StartAssociatedProgram(const std::string& file) {
    int result = Starter().StartAssociated(file);
    // Follows the Windows ShellExecute convention, in which results above 32 mean success.
    if (result > 32) return true;
    if (result == AssociationNone)
        ShowMessage(29, 85);
    else
        ShowStartError(file);
    return false;
}

} // namespace tarquel
