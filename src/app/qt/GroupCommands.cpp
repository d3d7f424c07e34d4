/*
 * Adds two commands to the frame's command table: one stores the titles of the open text and hex
 * windows as a file group, the other opens the files of a chosen group. Both take the groups from
 * the settings, pass a copy of their names to the modal group dialog and go on only when it was
 * accepted. The handlers hold the frame by reference, so they must not run after the frame is
 * gone.
 */
#include "settings/Settings.h"

#include "app/FileGroups.h"
#include "app/qt/AppCommands.h"
#include "app/qt/FrameWindow.h"
#include "app/qt/GroupDialog.h"
#include "base/CommandIds.h"
#include "base/UntitledName.h"
#include "base/WindowKind.h"
#include "frame/qt/DocumentWindow.h"

namespace tarquel {
namespace {

void DefineGroup(FrameWindow& frame) {
    std::vector<FileGroup>& groups = frame.CurrentSettings().All().fileGroups;
    std::vector<std::string> names = GroupNames(groups);
    int index = -1;
    if (!RunGroupDialog(&frame, names, GroupDialog::Mode::Define, index)) return;
    std::vector<std::string> files;
    for (DocumentWindow* w : frame.Windows()) {
        if ((w->Kind() == KindText || w->Kind() == KindHex) && !IsUntitledName(w->Title()))
            files.push_back(w->Title());
    }
    // names comes back without the groups deleted in the dialog, while groups still holds them up
    // to this call.
    ApplyGroupDefinition(groups, names, index, files);
}

void OpenGroup(FrameWindow& frame) {
    const std::vector<FileGroup>& groups = frame.CurrentSettings().All().fileGroups;
    if (groups.empty()) return;
    std::vector<std::string> names = GroupNames(groups);
    int index = -1;
    if (!RunGroupDialog(&frame, names, GroupDialog::Mode::Open, index)) return;
    // index is -1 when the dialog was accepted with no current row.
    if (index < 0 || static_cast<size_t>(index) >= groups.size()) return;
    // A copy: opening may not change the groups, but the list is the frame's.
    std::vector<std::string> files = groups[static_cast<size_t>(index)].files;
    frame.RepaintFrame();
    DocumentOpener& opener = frame.Opener();
    if (opener.SingleWindow()) {
        frame.RunCommand(CmdCloseAll);
        frame.RunCommand(CmdSingleWindow);
    }
    // A missing file gets the opener's message; the others still open.
    for (const std::string& file : files) opener.OpenDocument(file, false, nullptr);
}

} // namespace

void InstallFileGroupCommands(FrameWindow& frame) {
    frame.Commands().Add(CmdDefineFileGroup, [&frame](int) { DefineGroup(frame); });
    frame.Commands().Add(CmdOpenFileGroup, [&frame](int) { OpenGroup(frame); });
}

} // namespace tarquel
