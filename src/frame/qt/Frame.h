// What the subsystems' commands (search, hex editor, global search,
// printing, the option and rework dialogs) see of the program's frame, and
// nothing more: the main window that owns their dialogs, the command table
// they register in, the document windows, the settings of the run and the
// few frame switches they pull. The frame (app/qt/FrameWindow) implements
// it; the subsystems' tests drive their commands through a fake
// (tests/fakes/FakeFrame.h). It lives below the subsystems, so that their
// widget libraries depend on it and never on the frame itself.
#pragma once

#include "frame/ActiveWindowState.h"
#include "frame/CommandTable.h"
#include "frame/PositionRecord.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarquel {

class DocumentWindow;
class EditorWidget;
class Progress;
class SettingsStore;
struct DisplayOptions;
struct EditingOptions;
struct Settings;
struct WindowKindSettings;

// A main window, so that the subsystems parent their dialogs and progress
// windows to it as they would to the frame.
class Frame : public QMainWindow {
public:
    using QMainWindow::QMainWindow;
    ~Frame() override = default;

    // --- Commands ---
    // The handlers of the frame's commands; a subsystem adds its own and may
    // take one over for its window kind (CommandTable::Find).
    virtual CommandTable& Commands() = 0;
    // Runs a command as the menu would.
    virtual void RunCommand(int command) = 0;
    // While set (a replace runs or its confirmation is open) every command
    // is ignored and the frame does not close.
    virtual void BlockCommands(bool on) = 0;
    // A subsystem fills in what the menu rules need to know about the active
    // window of its kind (its edit mode, check marks); active may be null.
    using MenuStateHook = std::function<void(DocumentWindow* active, ActiveWindowState& state)>;
    virtual void AddMenuStateHook(MenuStateHook hook) = 0;
    // The key profile ([Options] KEYS) was switched: shortcuts and menus follow.
    virtual void KeysChanged() = 0;

    // --- Document windows ---
    // The active document window (null when none, or when it is closing).
    virtual DocumentWindow* ActiveWindow() const = 0;
    // The live document windows in the order they were opened.
    virtual std::vector<DocumentWindow*> Windows() const = 0;
    // Puts a window whose content is made (a result window with its
    // results) into the document area and activates it; its id.
    virtual int AddDocumentWindow(int kind, const std::string& title, EditorWidget* editor,
                                  QWidget* content, bool maximised) = 0;
    // Opens a file as "Datei öffnen" would (an open window of it comes to
    // the front), the caret placed by at when given; the window's id, or 0.
    virtual int OpenDocument(const std::string& file, bool hexEditor, const PositionRecord* at) = 0;
    // Opens a file with the program associated with it (message 85 when
    // there is none).
    virtual void OpenWithAssociatedProgram(const std::string& file) = 0;
    // Paints what is pending (after a dialog closed), before a long operation.
    virtual void RepaintFrame() = 0;
    // The active window reads its bytes in another set now (a conversion):
    // the status line follows.
    virtual void CharsetChanged() = 0;
    // A progress window for a long operation on the GUI thread (a sort):
    // it appears after half a second with "Abbruch", and it stops the work
    // when the system asks the program to end.
    virtual std::unique_ptr<Progress> LongWorkProgress(const std::string& caption,
                                                       const std::string& label) = 0;

    // --- Settings of the run ---
    // Everything kept between runs; written at a normal end.
    virtual Settings& AllSettings() = 0;
    // The settings file, for parts that keep sections of their own in it.
    virtual SettingsStore& SettingsFile() = 0;
    // Runs before the settings are written at the end (a part puts its own
    // state into AllSettings() or into the file's other sections there).
    virtual void BeforeSettingsWrite(std::function<void()> step) = 0;
    // The window settings of a kind (colours, tab width, font, file options)
    // as the settings and program options give them now.
    virtual WindowKindSettings WindowSettingsFor(int kind) const = 0;
    // The editing switches of every text editor (the program's one record).
    virtual EditingOptions& EditingSwitches() = 0;
    // The display options shared by all result windows.
    virtual DisplayOptions& ResultDisplay() = 0;
    virtual bool ColumnBlockMode() const = 0;
    // "[Options] JOURNAL": whether documents keep recovery journals.
    virtual void SetJournalOption(bool on) = 0;
    // Option 3 changed: the toolbar is made, removed or turned.
    virtual void SetToolbarOption(int option) = 0;
    // Option 7: the toolbar's tooltips.
    virtual void SetTooltips(bool on) = 0;
    // Whether the command line asked to print without the dialog (/P); the
    // request is consumed by the call.
    virtual bool TakePrintFromCommandLine() = 0;
};

} // namespace tarquel
