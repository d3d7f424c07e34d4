/*
 * Builds the widget of a hex window and routes the frame's commands to it. InstallHexCommands
 * wraps the handler already registered for each command: the wrapper acts when the active window
 * is a hex window and otherwise calls the wrapped one, so the handlers of the other windows have
 * to be registered first. The wrappers for addresses and searches share one HexCommandState, so a
 * dialog proposes what was last entered in any hex window of the frame. Search and Replace fill
 * the options from the window, let the user edit them, and hand them to the window's own finder,
 * where SearchOn picks up again.
 */
#include "hex/qt/HexCommands.h"

#include "base/CommandIds.h"
#include "base/CreationResult.h"
#include "base/MessageService.h"
#include "base/StringTable.h"
#include "frame/qt/DocumentWindow.h"
#include "frame/qt/Frame.h"
#include "frame/qt/WaitCursor.h"
#include "hex/HexEditor.h"
#include "hex/qt/HexDialogs.h"
#include "search/BufferSearcher.h"
#include "search/HexReplace.h"
#include "search/SearchOptions.h"
#include "search/qt/SearchDialog.h"
#include "settings/Settings.h"
#include "text/LineStore.h"
#include "text/qt/EditorWidget.h"

#include <memory>

namespace tarquel {
namespace {

constexpr const char* NotFoundText = "Keine (weitere) Textstelle\ngefunden!";
constexpr const char* BadExpressionText = "Der reguläre Ausdruck\nist nicht korrekt!";
constexpr const char* LengthText =
    "Das Ersetzen im Hex-Editor\nist nur möglich bei gleicher Länge\nvon Suchtext und neuem Text!";
// More than this many marked bytes: the search proposes "markierter Text".
constexpr int64_t MarkedSearchMinimum = 80;

// What the hex commands keep from one use to the next: one record per frame,
// held by the frame's command handlers that InstallHexCommands adds.
struct HexCommandState {
    // Newest first; AskHexAddress adds to it and limits its length.
    std::vector<std::string> addressHistory;
    // The last confirmed range as typed, before it is cut to a file's size, so it is proposed
    // whole again in a larger file.
    int64_t markFrom = 0;
    int64_t markTo = 0;
    SearchOptions search; // of the hex windows' search commands, from the stored flags
};

void Tell(const char* captionName, const char* text) {
    Messages().Show(Caption(captionName), text, MessageIcon::Exclamation, MessageButtons::Ok);
}

// Null for no window, for a window of another kind and for a core that is no HexEditor; callers
// need this one test.
HexEditor* HexOf(DocumentWindow* window) {
    if (!window || window->Kind() != KindHex) return nullptr;
    return dynamic_cast<HexEditor*>(window->Core());
}

// The search texts typed before are the program's, kept in the settings;
// the options go back there too, so the next start proposes them.
bool AskSearch(Frame& frame, SearchOptions& options, bool replace) {
    Settings& all = frame.AllSettings();
    SearchDialog dialog(&frame, options,
                        {&all.searchHistory, &all.replaceHistory, &all.searchSessionTexts,
                         &all.replaceSessionTexts},
                        replace, true);
    // OK with an empty search text counts as a cancel: nothing is searched and the stored flags
    // stay as they were.
    if (dialog.exec() != QDialog::Accepted || options.searchText.empty()) return false;
    all.searchFlags = options.Flags();
    frame.RepaintFrame();
    return true;
}

// Runs handler for a hex window, else the command's earlier handler.
void TakeOver(Frame& frame, int command, std::function<void(DocumentWindow*, HexEditor&)> handler) {
    // Copied out before Add puts the wrapper under the same command. It is empty when the command
    // had no handler, hence the test before the call below.
    CommandTable::Handler previous = frame.Commands().Find(command);
    frame.Commands().Add(command, [&frame, previous, handler](int id) {
        // Asked at every call, not at installation, because the active window changes.
        DocumentWindow* window = frame.ActiveWindow();
        if (HexEditor* hex = HexOf(window)) {
            handler(window, *hex);
            return;
        }
        if (previous) previous(id);
    });
}

// The highest address is the last byte's: a file of 4096 bytes allows 0 to FFF. A cancel (-2) ends
// silently, while unreadable input (-1) and an address past the end both beep.
void GotoAddress(HexCommandState& state, DocumentWindow* window, HexEditor& hex) {
    int64_t maximum = std::max<int64_t>(0, hex.FileSize() - 1);
    int64_t address = AskHexAddress(window, maximum, state.addressHistory);
    if (address == -2) return;
    if (address < 0 || address > maximum) {
        Messages().Beep();
        return;
    }
    if (window->isMinimized()) window->showNormal();
    // Length 0: the caret or the top line moves, and there are no bytes to mark.
    hex.GotoPosition(address, 0);
}

void MarkRange(HexCommandState& s, DocumentWindow* window, HexEditor& hex) {
    if (!AskHexMarkRange(window, s.markFrom, s.markTo)) return;
    // Addresses past the end are cut to the last byte: in a file of 100 bytes the input 50 to FF
    // (80 to 255) marks 80 to 99. The two may come in either order, which HexEditor::MarkRange
    // accepts.
    hex.MarkRange(0, 0, std::min(s.markFrom, hex.FileSize() - 1),
                  std::min(s.markTo, hex.FileSize() - 1));
}

// Runs before the dialog, so both values are proposals for this window and replace what the last
// search left in the shared options. A block of 80 bytes does not yet propose the marked text, one
// of 81 does.
void PrepareSearch(HexEditor& hex, SearchOptions& options) {
    options.dosCharset = hex.DosMode();
    options.markedTextOnly =
        hex.HasBlock() && hex.BlockEnd() - hex.BlockFirst() > MarkedSearchMinimum;
}

// The expression error is looked at only for a regular expression search; a plain search that
// fails is reported as not found.
void ReportNotFound(const SearchOptions& options, const char* caption) {
    Tell(caption, options.regularExpressions && LastExpressionError() != 0 ? BadExpressionText
                                                                           : NotFoundText);
}

void Search(Frame& frame, SearchOptions& options, DocumentWindow* window, HexEditor& hex) {
    if (window->isMinimized()) {
        Messages().Beep();
        return;
    }
    PrepareSearch(hex, options);
    if (!AskSearch(frame, options, false)) return;
    bool found;
    {
        // The inner block ends the wait cursor before a message box can open.
        WaitCursor wait;
        found = hex.Find(options);
    }
    if (!found) ReportNotFound(options, "Suchen");
}

// Repeats the search held by this window's finder, without a dialog and without the frame's shared
// options; another hex window thus continues its own search.
void SearchOn(DocumentWindow* window, HexEditor& hex) {
    if (window->isMinimized()) {
        Messages().Beep();
        return;
    }
    bool found;
    {
        WaitCursor wait;
        found = hex.FindNext();
    }
    if (!found) Tell("Suchen", NotFoundText);
}

// Replacing overwrites bytes, so view mode is refused with a beep before any dialog opens, as is a
// minimized window.
void Replace(Frame& frame, SearchOptions& options, DocumentWindow* window, HexEditor& hex) {
    if (window->isMinimized() || !hex.EditMode()) {
        Messages().Beep();
        return;
    }
    PrepareSearch(hex, options);
    if (!AskSearch(frame, options, true)) return;
    int result;
    {
        WaitCursor wait;
        HexReplaceQuestion question(window);
        // The question object is handed over in either case; options.confirmReplace tells whether
        // hits are to be confirmed.
        result = ReplaceInHexWindow(hex, hex.Finder(), options, options.confirmReplace, &question);
    }
    switch (result) {
    // Without confirmation this result ends without a message; ReplaceFinishedAll below always
    // gets one.
    case ReplaceFinished:
        if (options.confirmReplace) Tell("Ersetzen", NotFoundText);
        break;
    case ReplaceFinishedAll:
        Tell("Ersetzen", NotFoundText);
        break;
    case ReplaceLengthsDiffer:
        Tell("Ersetzen", LengthText);
        break;
    case ReplaceNothingFound:
        ReportNotFound(options, "Ersetzen");
        break;
    default:
        break;
    }
}

// The switch goes to the window and is remembered as the hex windows'
// initial value.
void ToggleDisplay(Frame& frame, HexEditor& hex, int command) {
    // The command runs first and the setting is then read back from the window, so what is stored
    // is the state the window really has, even if it did not switch.
    hex.Command(command);
    KindSettings& kind = frame.AllSettings().kinds[static_cast<size_t>(KindIndexOf(KindHex))];
    if (command == CmdHexAllChars)
        kind.initialValues[2] = hex.AllCharacters() ? 1 : 0;
    else
        kind.initialValues[0] = hex.TextBlockOnly() ? 1 : 0;
}

} // namespace

EditorWidget* MakeHexEditorWidget(const std::string& title, const WindowKindSettings& settings,
                                  bool allCharacters, bool textBlockOnly) {
    // The widget comes first because the editor takes it as its host by reference. Once the file
    // is open the widget receives the editor through SetWindow; the widget has no parent yet, so
    // the caller has to take it over.
    auto* widget = new EditorWidget;
    auto hex = std::make_unique<HexEditor>(*widget, title, settings, allCharacters, textBlockOnly);
    int result = hex->Open();
    if (result != 0) {
        SetCreationResult(static_cast<CreationResult>(result));
        delete widget;
        return nullptr;
    }
    widget->SetWindow(std::move(hex));
    return widget;
}

void InstallHexCommands(Frame& frame) {
    // F5 is command 147 in every window; in a hex window it goes to an address.
    auto state = std::make_shared<HexCommandState>();
    // Each lambda holds a share of the state, which therefore lives as long as the handlers in the
    // command table.
    auto gotoAddress = [state](DocumentWindow* w, HexEditor& hex) { GotoAddress(*state, w, hex); };
    TakeOver(frame, CmdGotoLine, gotoAddress);
    TakeOver(frame, CmdGotoAddress, gotoAddress);
    TakeOver(frame, CmdMarkRange,
             [state](DocumentWindow* w, HexEditor& hex) { MarkRange(*state, w, hex); });
    // The options start from the stored ones.
    state->search.Flags() = frame.AllSettings().searchFlags;
    TakeOver(frame, CmdFind, [&frame, state](DocumentWindow* w, HexEditor& hex) {
        Search(frame, state->search, w, hex);
    });
    TakeOver(frame, CmdFindNext, SearchOn);
    TakeOver(frame, CmdReplace, [&frame, state](DocumentWindow* w, HexEditor& hex) {
        Replace(frame, state->search, w, hex);
    });
    for (int command : {CmdHexAllChars, CmdHexTextOnly}) {
        TakeOver(frame, command, [&frame, command](DocumentWindow*, HexEditor& hex) {
            ToggleDisplay(frame, hex, command);
        });
    }
    // Fills in the hex entries of the menu state; for another window, or none, the state is left
    // as it came.
    frame.AddMenuStateHook([](DocumentWindow* active, ActiveWindowState& state) {
        HexEditor* hex = HexOf(active);
        if (!hex) return;
        state.editMode = hex->EditMode();
        state.canUndoAtCursor = hex->CanUndoAtCaret();
        state.hexAllChars = hex->AllCharacters();
        state.hexTextOnly = hex->TextBlockOnly();
    });
}

} // namespace tarquel
