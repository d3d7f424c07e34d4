/*
 * Opens, activates and replaces document windows through the frame. OpenDocument normalises a
 * name, looks for it among the open windows and otherwise goes through CreateWindow, where Report
 * turns a failure into a box or into the notTextFile flag; that flag can lead to a second attempt
 * in the hex editor. Member flags steer the nested steps: ReopenInOtherEditor sets switchingEditor
 * and clears singleWindow around its OpenDocument call, and CloseOtherDocuments learns of a cancel
 * through closeCancelled.
 */
#include "app/DocumentOpener.h"

#include "app/FileNames.h"
#include "base/CreationResult.h"
#include "base/MessageService.h"
#include "base/StringTable.h"
#include "base/UntitledName.h"
#include "base/WindowKind.h"
#include "dialogs/MessageBoxes.h"
#include "fs/FileSystemLayer.h"

namespace tarquel {

DocumentOpener::DocumentOpener(DocumentFrame& frame, const ProgramOptions& options)
    : frame(frame), options(options) {}

std::string DocumentOpener::UntitledName() {
    return std::string(tarquel::UntitledName());
}

// Without the question the string is cut at its first blank line; a string that has none stays
// whole. With long names "/tmp/a.bin" gives "a.bin" followed by the text.
std::string NotTextFileText(const std::string& name, bool withQuestion, bool withLongNames) {
    std::string part(FilePart(name));
    if (!withLongNames) part = NameForMessage(part);
    std::string text(String(NotATextFileText));
    if (!withQuestion) {
        size_t blank = text.find("\n\n");
        if (blank != std::string::npos) text.resize(blank);
    }
    return part + text;
}

// With no active window (0) no entry matches and the answer is false.
bool DocumentOpener::ActiveMaximised() const {
    int active = frame.ActiveDocument();
    for (const DocumentInfo& d : frame.Documents()) {
        if (d.id == active) return d.maximised;
    }
    return false;
}

int DocumentOpener::CreateDocumentWindow(int kind, const std::string& title) {
    bool notTextFile = false;
    return CreateWindow(kind, title, notTextFile);
}

int DocumentOpener::CreateWindow(int kind, const std::string& title, bool& notTextFile) {
    bool maximise =
        ActiveMaximised() || (options.On(OptionNewMaximised) && frame.Documents().empty());
    // The creation result is kept outside this class, so it is cleared first, lest an old failure
    // be taken for this window's, and again once it has been reported.
    ClearCreationResult();
    int id = frame.MakeDocumentWindow(kind, title, maximise);
    int result = static_cast<int>(CurrentCreationResult());
    if (id != 0 && result != 0) {
        // A window that reports a failure is not kept.
        frame.CloseDocument(id);
        id = 0;
    }
    if (id == 0) {
        // A missing window without a stated reason counts as out of memory, so that Report has a
        // case to act on.
        if (result == 0) result = static_cast<int>(CreationResult::OutOfMemory);
        Report(result, title, notTextFile);
    }
    ClearCreationResult();
    return id;
}

void DocumentOpener::Report(int result, const std::string& title, bool& notTextFile) {
    switch (static_cast<CreationResult>(result)) {
    case CreationResult::FileMissing:
        ShowFileError(title, 52, FileAction::Open);
        break;
    case CreationResult::OutOfMemory:
        // The first out-of-memory result of an open only sets the flag, which makes OpenDocument
        // turn to the hex editor. That attempt passes the flag in still set, so a second such
        // result shows error 54 instead.
        if (notTextFile)
            ShowFileError(title, 54, FileAction::Open);
        else
            notTextFile = true;
        break;
    case CreationResult::NotTextFile:
        notTextFile = true;
        break;
    case CreationResult::NothingFound:
        ShowMessage(26, 62);
        break;
    case CreationResult::NoFileFound:
        ShowMessage(26, 61);
        break;
    case CreationResult::Ok:
    case CreationResult::Cancelled:
        break;
    }
}

int DocumentOpener::OpenDocument(const std::string& name, bool hex,
                                 const PositionRecord* position) {
    std::string title = NormaliseFileName(name);
    int id = 0;
    // While switching editors the document's old window is still open and would be found here; the
    // search is skipped so that a second window is made.
    if (!switchingEditor) {
        for (const DocumentInfo& d : frame.Documents()) {
            // Result windows are passed over even when the title fits. The disk comparison also
            // finds a file that is open under another name, such as a link.
            if (d.kind != KindGrep &&
                (SameFileName(d.title, title, longNames) || SameFileOnDisk(d.title, title))) {
                id = d.id;
                frame.BringToFront(id);
                break;
            }
        }
    }
    if (id == 0) {
        bool notTextFile = false;
        id = CreateWindow(hex ? KindHex : KindText, title, notTextFile);
        if (notTextFile) {
            // A switch only reports the refusal. Otherwise OptionAskHex decides whether to ask
            // first; with it off the hex window is tried without a question.
            if (switchingEditor) {
                Messages().Show(Caption(OpenFileCaptionText),
                                NotTextFileText(title, false, longNames), MessageIcon::Exclamation,
                                MessageButtons::Ok);
            } else if (!options.On(OptionAskHex) ||
                       Messages().Show(
                           Caption(OpenFileCaptionText), NotTextFileText(title, true, longNames),
                           MessageIcon::Question, MessageButtons::YesNo) == MessageAnswer::Yes) {
                frame.RepaintFrame();
                id = CreateWindow(KindHex, title, notTextFile);
            }
        }
    }
    if (id != 0) {
        if (readOnlyRequest) frame.MarkReadOnly(id);
        if (position) {
            PositionRecord record = *position;
            bool isHex = false;
            // The kind is taken from the window and not from hex: the window may have been open
            // already in either editor, or the text attempt may have ended in the hex editor.
            for (const DocumentInfo& d : frame.Documents()) {
                if (d.id == id) isHex = d.kind == KindHex;
            }
            if (isHex && record.column < 0) record.column = 0;
            frame.GotoPosition(id, record.position, record.column, record.shownColumn && !isHex);
        }
        if (singleWindow && !CloseOtherDocuments(id)) {
            frame.CloseDocument(id);
            id = 0;
        }
    }
    // Cleared after a failed open too, so that the request cannot pass to a later file.
    readOnlyRequest = false;
    return id;
}

int DocumentOpener::NewDocument() {
    int id = CreateDocumentWindow(KindText, UntitledName());
    if (id != 0 && singleWindow && !CloseOtherDocuments(id)) {
        frame.CloseDocument(id);
        id = 0;
    }
    return id;
}

// The loop runs over the list as it was at the start, so closing windows does not disturb it. A
// cancel is seen only through closeCancelled, set by SetCloseCancelled while a window closes, not
// through CloseDocument's result. The flag is reset before and after, so that a cancel counts for
// one run only.
bool DocumentOpener::CloseOtherDocuments(int keep) {
    closeCancelled = false;
    for (const DocumentInfo& d : frame.Documents()) {
        if (closeCancelled) break;
        if (d.id == keep || d.kind == KindGrep) continue;
        frame.CloseDocument(d.id);
    }
    bool ok = !closeCancelled;
    closeCancelled = false;
    return ok;
}

bool DocumentOpener::ReopenInOtherEditor(bool toHex) {
    int active = frame.ActiveDocument();
    DocumentInfo source;
    for (const DocumentInfo& d : frame.Documents()) {
        if (d.id == active) source = d;
    }
    if (source.id == 0 || source.kind != (toHex ? KindText : KindHex)) return false;
    // The window's own close query first: it may save; while switching the
    // later close does not ask again.
    if (!frame.QueryClose(source.id)) return false;
    // In single-window mode OpenDocument would itself close the other windows, the source among
    // them. The mode is set aside for the call and the source is closed only when the new window
    // exists, so a failed switch leaves the document open.
    bool keepSingle = singleWindow;
    switchingEditor = true;
    singleWindow = false;
    int made = OpenDocument(source.title, toHex, nullptr);
    if (made != 0) frame.CloseDocument(source.id);
    switchingEditor = false;
    singleWindow = keepSingle;
    return made != 0;
}

void DocumentOpener::ToggleSingleWindow() {
    if (singleWindow) {
        singleWindow = false;
        return;
    }
    int active = frame.ActiveDocument();
    if (active == 0 || CloseOtherDocuments(active)) singleWindow = true;
}

} // namespace tarquel
