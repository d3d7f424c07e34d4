// The frame's rules for making document windows: a new document, opening a
// file in the text or hex editor (and the question whether a file that is no
// text file goes to the hex editor), activating a file that is already open,
// the read-only request, the position to go to, single-window mode and
// reopening a document in the other editor. Messages go through the message
// service; the windows themselves are made by the DocumentFrame.
#pragma once

#include "app/DocumentFrame.h"
#include "frame/PositionRecord.h"
#include "settings/ProgramOptions.h"

#include <string>

namespace tarquel {

class DocumentOpener {
public:
    DocumentOpener(DocumentFrame& frame, const ProgramOptions& options);

    // New (24331): an untitled text window; in single-window mode the others
    // close, and when that is cancelled the new window closes again.
    int NewDocument();
    // Opens name (normalised first) or activates its window; 0 when no
    // window resulted. position: where to put the caret, or none.
    int OpenDocument(const std::string& name, bool hex, const PositionRecord* position);
    // Makes a window of kind for title and reports a failure; 0 on failure.
    int CreateDocumentWindow(int kind, const std::string& title);
    // Closes every text and hex window but keep; false when a save question
    // was cancelled (the rest then stay open).
    bool CloseOtherDocuments(int keep);
    // 174 / 175: reopens the active window's file in the other editor.
    // toHex: from the text editor to the hex editor.
    bool ReopenInOtherEditor(bool toHex);
    // Single-window mode (191): switching on closes the others first and
    // stays off when that is cancelled.
    void ToggleSingleWindow();

    bool SingleWindow() const { return singleWindow; }
    void SetSingleWindow(bool on) { singleWindow = on; }
    bool SwitchingEditor() const { return switchingEditor; }
    // The open dialog's "Nur le&sen": applies to the next OpenDocument only.
    void RequestReadOnly() { readOnlyRequest = true; }
    // A save question of a multiple close was answered "Abbrechen".
    void SetCloseCancelled() { closeCancelled = true; }
    bool CloseCancelled() const { return closeCancelled; }
    void ClearCloseCancelled() { closeCancelled = false; }

    // Document titles and the title of a new document.
    static std::string UntitledName();

private:
    // notTextFile belongs to one open: an open nested in this one's
    // question (a request handed over meanwhile) has its own.
    int CreateWindow(int kind, const std::string& title, bool& notTextFile);
    void Report(int result, const std::string& title, bool& notTextFile);
    bool ActiveMaximised() const;

    DocumentFrame& frame;
    const ProgramOptions& options;
    bool singleWindow = false;
    bool switchingEditor = false;
    bool readOnlyRequest = false;
    bool closeCancelled = false;
};

// The box texts of a file that is no text file: the file part of name
// (capitals without long names) followed by string 73; withQuestion keeps
// the question whether to load it into the hex editor.
std::string NotTextFileText(const std::string& name, bool withQuestion, bool withLongNames);

} // namespace tarquel
