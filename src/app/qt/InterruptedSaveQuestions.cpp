/*
 * Asks whether the old bytes of unfinished saves are to be written back, with one question for the
 * whole list at start and one per copy when a file is opened. A yes leads to PutBack; a no at
 * start drops the notes, and a no on opening changes nothing here.
 */
#include "app/qt/InterruptedSaveQuestions.h"

#include "base/MessageService.h"
#include "base/StringTable.h"
#include "fs/InterruptedSaves.h"

#include <vector>

namespace tarquel {

namespace {

// Fills the markers from left to right: "%s, %s" with a and b gives "a, b". A text without a
// marker stays as it is.
std::string Filled(int id, const std::string& first, const std::string& second = {}) {
    std::string text(String(id));
    if (size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, first);
    if (size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, second);
    return text;
}

// Puts the old bytes back; a failure beeps and keeps the copy.
void PutBack(const std::vector<InterruptedSave>& saves) {
    for (const InterruptedSave& save : saves)
        if (!PutOldBytesBack(save)) Messages().Beep();
}

} // namespace

void OfferInterruptedSaves() {
    std::vector<InterruptedSave> saves = FindInterruptedSaves();
    if (saves.empty()) return;
    std::string list;
    for (const InterruptedSave& save : saves)
        list += (list.empty() ? "" : "\n") + save.target + "\n    (" + save.copy + ")";
    if (Messages().Show(Caption(SaveFileCaptionText), Filled(InterruptedAtStartText, list),
                        MessageIcon::Question, MessageButtons::YesNo) == MessageAnswer::Yes) {
        PutBack(saves);
        return;
    }
    // Asked once: the copies stay, and are asked about again when their
    // file is opened.
    for (const InterruptedSave& save : saves) DropNote(save.note);
}

void OfferOldBytesOf(const std::string& path) {
    if (path.empty() || path[0] != '/') return;
    // A no moves on to the next copy; a yes ends the loop, since another copy would overwrite the
    // bytes just put back.
    for (const InterruptedSave& save : OldBytesBeside(path)) {
        if (Messages().Show(Caption(SaveFileCaptionText),
                            Filled(InterruptedOnOpenText, path, save.copy), MessageIcon::Question,
                            MessageButtons::YesNo) == MessageAnswer::Yes) {
            PutBack({save});
            return;
        }
    }
}

} // namespace tarquel
