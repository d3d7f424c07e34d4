#include "app/SaveGuard.h"

#include "app/FileNames.h"
#include "base/MessageService.h"
#include "base/StringTable.h"
#include "dialogs/MessageBoxes.h"
#include "fs/FileSystem.h"
#include "fs/FileSystemLayer.h"

namespace tarquel {
namespace {} // namespace

bool SaveGuard::MaySaveAs(int id, const std::string& name, bool blockOnly) const {
    const std::vector<DocumentInfo> documents = frame.Documents();
    for (const DocumentInfo& d : documents) {
        if (d.id == id && !blockOnly && d.readOnly && SameFileName(name, d.title, longNames)) {
            ShowFileError(name, ReadOnlyReasonText, FileAction::Save);
            return false;
        }
    }
    FileStat target;
    if (!Files().Stat(name, target)) return true; // a new file: nobody holds it
    // A block saved over the window's own file would replace the bytes it
    // is read from: refused before any question about the file is asked.
    if (blockOnly && frame.HoldsFile(id, target.device, target.inode)) {
        ShowFileError(name, OwnFileAsBlockTargetText, FileAction::SaveBlock);
        return false;
    }
    for (const DocumentInfo& d : documents) {
        if (d.id != id && frame.HoldsFile(d.id, target.device, target.inode)) {
            ShowFileError(name, ReadOnlyReasonText,
                          blockOnly ? FileAction::SaveBlock : FileAction::Save);
            return false;
        }
    }
    return true;
}

bool SaveGuard::ConfirmOverwrite(int id, const std::string& name) const {
    if (!frame.ChangedOnDisk(id, name)) return true;
    std::string text = FormatString(String(OverwriteChangedText), FilePart(name));
    return Messages().Show(Caption(SaveFileCaptionText), text, MessageIcon::Question,
                           MessageButtons::YesNo) == MessageAnswer::Yes;
}

} // namespace tarquel
