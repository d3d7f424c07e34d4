// A frame for the subsystems' widget tests: a real main window with a
// document area (so that dialogs have their owner and keys reach the
// windows), the command table the subsystems fill, settings in memory, and
// a record of what the subsystems asked of the frame. Text files open into
// real text editors; other windows come from the test through
// AddDocumentWindow. Header-only: the user links its subsystem's widget
// library, which brings frame/qt and text/qt.
#pragma once

#include "base/Progress.h"
#include "frame/qt/DocumentWindow.h"
#include "frame/qt/Frame.h"
#include "settings/FontDescription.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "text/DisplayOptions.h"
#include "text/EditingOptions.h"
#include "text/EditorWindow.h"
#include "text/TextEditor.h"
#include "text/qt/EditorWidget.h"
#include "text/qt/ScreenFont.h"

#include <QMdiArea>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

namespace tarquel {

class FakeFrame final : public Frame {
public:
    // settingsPath: where the settings file would be (never written by the fake).
    explicit FakeFrame(std::string settingsPath = "/nonexistent/TARQUL.INI")
        : store(std::move(settingsPath)) {
        area = new QMdiArea(this);
        setCentralWidget(area);
        resize(800, 600);
        // Shown, so that the windows get their sizes (and scroll ranges).
        show();
    }
    // The document windows go first, while the records their editors point
    // to (display options, editing switches) still exist.
    ~FakeFrame() override {
        for (DocumentWindow* w : findChildren<DocumentWindow*>()) delete w;
    }

    // A text editor window over the file at path, active; null when the
    // file could not be loaded.
    TextEditor* OpenText(const std::string& path) {
        WindowKindSettings ws = WindowSettingsFor(KindText);
        auto* editor = new EditorWidget;
        auto view = std::make_unique<TextEditor>(*editor, path, ws, &textDisplay, &editing);
        if (!view->Load(ws)) {
            delete editor;
            return nullptr;
        }
        TextEditor* text = view.get();
        editor->SetWindow(std::move(view));
        AddDocumentWindow(KindText, path, editor, editor, false);
        return text;
    }
    // The menu state the subsystems' hooks give for the active window.
    ActiveWindowState MenuState() {
        ActiveWindowState state;
        for (const MenuStateHook& hook : hooks) hook(ActiveWindow(), state);
        return state;
    }
    // What a normal end does with the settings: the parts put their state
    // back (BeforeSettingsWrite), then the values go into the file's profile.
    void StoreSettings() {
        for (const auto& step : beforeWrite) step();
        store.SaveSettings(settings);
    }

    // --- Frame ---
    CommandTable& Commands() override { return commands; }
    void RunCommand(int command) override {
        if (!blocked) commands.Run(command);
    }
    void BlockCommands(bool on) override {
        blocked = on;
        if (on) ++blockings;
    }
    void AddMenuStateHook(MenuStateHook hook) override { hooks.push_back(std::move(hook)); }
    void KeysChanged() override { ++keyChanges; }
    DocumentWindow* ActiveWindow() const override {
        return active && !active->Closing() ? active.data() : nullptr;
    }
    std::vector<DocumentWindow*> Windows() const override {
        std::vector<DocumentWindow*> live;
        for (const QPointer<DocumentWindow>& w : windows)
            if (w && !w->Closing()) live.push_back(w);
        return live;
    }
    int AddDocumentWindow(int kind, const std::string& title, EditorWidget* editor,
                          QWidget* content, bool maximised) override {
        auto* window = new DocumentWindow(nextId++, kind, title, editor, content);
        area->addSubWindow(window);
        if (maximised) {
            window->showMaximized();
        } else {
            window->setGeometry(0, 0, 600,
                                400); // as a new window in the frame: smaller than the area
            window->show();
        }
        windows.push_back(window);
        active = window;
        return window->Id();
    }
    struct OpenedDocument {
        std::string file;
        bool hexEditor = false;
        PositionRecord at;
    };
    int OpenDocument(const std::string& file, bool hexEditor, const PositionRecord* at) override {
        opened.push_back({file, hexEditor, at ? *at : PositionRecord{}});
        return 0;
    }
    void OpenWithAssociatedProgram(const std::string& file) override { associated.push_back(file); }
    void RepaintFrame() override { ++repaints; }
    void CharsetChanged() override { ++charsetChanges; }
    std::unique_ptr<Progress> LongWorkProgress(const std::string& caption,
                                               const std::string&) override {
        progressCaptions.push_back(caption);
        return std::make_unique<Steps>();
    }
    Settings& AllSettings() override { return settings; }
    SettingsStore& SettingsFile() override { return store; }
    void BeforeSettingsWrite(std::function<void()> step) override {
        beforeWrite.push_back(std::move(step));
    }
    WindowKindSettings WindowSettingsFor(int kind) const override {
        WindowKindSettings ws;
        ws.tabWidth = settings.options[OptionTabWidth];
        ws.font =
            ScreenFont::FromDescription(settings.fonts[static_cast<size_t>(KindIndexOf(kind))]);
        return ws;
    }
    EditingOptions& EditingSwitches() override { return editing; }
    DisplayOptions& ResultDisplay() override { return resultDisplay; }
    bool ColumnBlockMode() const override { return editing.columnBlockMode; }
    void SetJournalOption(bool on) override { settings.journal = on; }
    void SetToolbarOption(int option) override { toolbarOption = option; }
    void SetTooltips(bool on) override { tooltips = on; }
    bool TakePrintFromCommandLine() override {
        bool requested = printFromCommandLine;
        printFromCommandLine = false;
        return requested;
    }

    // What the subsystems did to the frame.
    Settings settings;
    DisplayOptions textDisplay;
    DisplayOptions resultDisplay;
    EditingOptions editing;
    std::vector<OpenedDocument> opened;
    std::vector<std::string> associated;
    std::vector<std::string> progressCaptions;
    bool blocked = false;
    int blockings = 0;
    int keyChanges = 0;
    int repaints = 0;
    int charsetChanges = 0;
    int toolbarOption = -1;
    bool tooltips = true;
    bool printFromCommandLine = false;

private:
    // A long operation's progress that never cancels.
    struct Steps final : Progress {
        bool Step(int64_t, int64_t) override { return true; }
    };

    QMdiArea* area;
    SettingsStore store;
    CommandTable commands;
    std::vector<MenuStateHook> hooks;
    std::vector<std::function<void()>> beforeWrite;
    std::vector<QPointer<DocumentWindow>> windows;
    QPointer<DocumentWindow> active;
    int nextId = 1;
};

} // namespace tarquel
