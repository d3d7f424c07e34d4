// The mode switches the frame keeps for its windows: DOS mode, UTF-8 and its
// detection, the column block, non-printable characters, line numbers, the
// shared editing switches and the colouring of HTML tags.
#include "app/qt/FrameWindow.h"

#include "app/FileNames.h"
#include "bars/qt/StatusLine.h"
#include "base/CommandIds.h"
#include "dialogs/MessageBoxes.h"
#include "frame/ColumnBlockRule.h"
#include "frame/qt/DocumentWindow.h"
#include "settings/Settings.h"
#include "text/HtmlColouring.h"
#include "text/TextView.h"

namespace tarquel {

// Switches the active window only. The status line and the column block rule read the state back
// from the core after the switch, so the order matters.
void FrameWindow::ToggleDosMode() {
    DocumentWindow* w = ActiveWindow();
    if (!w || !w->Core()) return;
    EditorWindow* core = w->Core();
    bool on = !core->DosMode();
    core->SetDOSMode(on);
    statusLine->Model().SetCharset(core->CurrentCharset());
    statusLine->Refresh();
    // CmdColumnBlock is a toggle, so the rule is given the current mode and the command is sent
    // only when the rule says the mode ends.
    if (ColumnBlockEnds(ColumnBlockTrigger::DosModeSwitched, ColumnBlockMode(), core->DosMode(),
                        core->FixedPitch()))
        RunCommand(CmdColumnBlock);
}

void FrameWindow::CharsetChanged() {
    DocumentWindow* w = ActiveWindow();
    if (!w || !w->Core()) return;
    statusLine->Model().SetCharset(w->Core()->CurrentCharset());
    statusLine->Refresh();
}

// Switches a text window between UTF-8 and ANSI; any charset other than UTF-8 turns into UTF-8.
void FrameWindow::ToggleUtf8Mode() {
    DocumentWindow* w = ActiveWindow();
    if (!w || w->Kind() != KindText || !w->Core()) return;
    EditorWindow* core = w->Core();
    core->SetCharset(core->Utf8Mode() ? Charset::Ansi : Charset::Utf8);
    statusLine->Model().SetCharset(core->CurrentCharset());
    statusLine->Refresh();
}

void FrameWindow::ToggleUtf8Detection() {
    fileOptions.detectUtf8 = !fileOptions.detectUtf8;
    // The frame's working copy and the settings must agree, so both are written.
    settings->All().detectUtf8 = fileOptions.detectUtf8;
}

void FrameWindow::ToggleColumnBlock() {
    EditingOptions& editing = editingSwitches;
    DocumentWindow* w = ActiveWindow();
    const EditorWindow* core = w ? w->Core() : nullptr;
    // Without a window or core the pitch counts as not fixed; the rule decides whether that
    // permits the switch.
    if (!ColumnBlockMaySwitch(editing.columnBlockMode, w != nullptr, core && core->FixedPitch())) {
        ShowMessage(24, 74);
        return;
    }
    // Blocks are cleared while the old mode still holds, in all windows except hex windows,
    // because the mode is shared.
    for (DocumentWindow* d : windows) {
        if (d->Kind() == KindHex) continue;
        if (EditorWindow* core = d->Core()) core->ClearBlock();
    }
    editing.columnBlockMode = !editing.columnBlockMode;
    ApplyEditingOptions(nullptr);
}

// Tells every open window to take over the shared switches, apart from the one given; null leaves
// none out.
void FrameWindow::ApplyEditingOptions(const DocumentWindow* except) {
    for (DocumentWindow* d : windows) {
        if (d == except) continue;
        if (EditorWindow* core = d->Core()) core->ApplyEditingOptions();
    }
}

void FrameWindow::ApplyHtmlTags(DocumentWindow* window) {
    if (window->Kind() != KindText) return;
    if (TextView* view = window->View()) {
        // Also called with false, so a window whose title no longer has an HTML name loses its
        // colouring.
        view->SetHtmlTags(settings->HtmlShow() && IsHtmlPath(window->Title()),
                          settings->HtmlColour());
    }
}

void FrameWindow::ToggleNonPrintable() {
    // The shared value is changed first and then passed to the open text windows, so they all end
    // up alike even if one differed before.
    textDisplay.showNonPrintable = !textDisplay.showNonPrintable;
    for (DocumentWindow* w : windows) {
        if (w->Kind() != KindText) continue;
        if (TextView* view = w->View()) view->SetShowNonPrintable(textDisplay.showNonPrintable);
    }
}

void FrameWindow::ToggleLineNumbers() {
    bool on = !options.On(OptionLineNumbers);
    // The option is stored as a number, 1 or 0, and read back through On.
    options[OptionLineNumbers] = on ? 1 : 0;
    for (DocumentWindow* w : windows) {
        if (w->Kind() != KindText) continue;
        if (TextView* view = w->View()) view->SetLineNumbers(on);
    }
}

} // namespace tarquel
