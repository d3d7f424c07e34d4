// The installer's whole configuration: its numbered strings. The files to
// copy, the program item and the program started at the end are data here,
// not code. Entries name their place by a first path component: "INSTDIR/"
// (the target directory), "WINDOWS/" (the editor's settings folder) or
// "SYSTEM/" (the target's lib/ folder); see InstallPlaces.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarquel {

enum InstallStringId : int {
    InstallProductName = 201,
    InstallProposedTarget = 202, // "~/" stands for the user's home folder
    InstallProposedGroup = 203,
    InstallItemCount = 300, // program items 301..
    InstallFileCount = 400, // files 401..
    InstallStartProgram = 500,
    InstallStartArgument = 501,
    InstallInfoCaption = 1002,
    InstallDialogCaption = 1001,
    InstallQuestionCaption = 1008,
    InstallErrorCaption = 1010,
    InstallNoMenu = 1018,
};

// The string with this number; empty when there is none.
std::string_view InstallString(int id);
// "Product: string id", the caption of the installer's dialogs and boxes.
std::string InstallCaption(int id);

// A count string read as a decimal number; anything that does not read as
// one (empty, a sign, letters, more than 4 digits) counts as 0.
int InstallCount(int id);
int ParseCount(std::string_view text);

// A program item: the command line before the first "|", the name after it.
struct ProgramItem {
    std::string commandLine;
    std::string name;
};
ProgramItem SplitProgramItem(std::string_view item);

// The file entries 401.. and program items 301.. in table order.
std::vector<std::string> InstallFileEntries();
std::vector<ProgramItem> InstallProgramItems();

} // namespace tarquel
