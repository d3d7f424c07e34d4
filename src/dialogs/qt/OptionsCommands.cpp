/*
 * Carries out the option commands by changing the frame's Settings and passing the result on to
 * the open windows. InstallOptionsCommands ties the command numbers to their handlers, which keep
 * no state of their own and work on the Settings they get by reference from the frame. The font
 * and colour choices are stored per window kind, so a choice made in the active window reaches the
 * windows of its kind; the DOS font is one for all kinds. A cancelled dialog leaves the windows as
 * they are.
 */
#include "dialogs/qt/OptionsCommands.h"

#include "base/CommandIds.h"
#include "base/MessageService.h"
#include "base/StringTable.h"
#include "dialogs/ProgramSettingsForm.h"
#include "dialogs/qt/ColourChooser.h"
#include "dialogs/qt/FontChooser.h"
#include "dialogs/qt/ProgramSettingsDialog.h"
#include "frame/ColumnBlockRule.h"
#include "frame/qt/DocumentWindow.h"
#include "frame/qt/Frame.h"
#include "settings/Settings.h"
#include "text/EditingOptions.h"
#include "text/LineStore.h"
#include "text/TextEditor.h"
#include "text/qt/EditorWidget.h"
#include "text/qt/ScreenFont.h"

namespace tarquel {

namespace {

// The system's colours for a window: text (and extra) and background.
uint32_t SystemTextColour(const QWidget& w) {
    return ColourRefOf(w.palette().color(QPalette::Text));
}
uint32_t SystemBackgroundColour(const QWidget& w) {
    return ColourRefOf(w.palette().color(QPalette::Base));
}

// Gives every window its own colours or the system's.
void ApplyColours(Frame& frame) {
    Settings& all = frame.AllSettings();
    bool own = all.options.On(OptionOwnColours);
    for (DocumentWindow* w : frame.Windows()) {
        EditorWindow* core = w->Core();
        if (!core) continue;
        const KindSettings& ks = all.kinds[static_cast<size_t>(KindIndexOf(w->Kind()))];
        // A stored colour counts only while own colours are on and the kind has one in that slot.
        // A kind that was never given a colour therefore keeps the system's even with own colours
        // on.
        auto pick = [&](int32_t stored, uint32_t system) {
            return own && !IsNoColour(stored) ? static_cast<uint32_t>(stored) : system;
        };
        uint32_t text = SystemTextColour(frame);
        core->SetColour(ColourSlot::Text, pick(ks.textColour, text));
        core->SetColour(ColourSlot::Background,
                        pick(ks.backgroundColour, SystemBackgroundColour(frame)));
        // The system has no third colour to offer, so the extra slot falls back on the system's
        // text colour.
        core->SetColour(ColourSlot::Extra, pick(ks.extraColour, text));
    }
}

void ProgramSettings(Frame& frame) {
    ProgramOptions& options = frame.AllSettings().options;
    EditingOptions& editing = frame.EditingSwitches();
    Settings& all = frame.AllSettings();
    ProgramSettingsForm form = ProgramSettingsForm::From(options, editing);
    // These three are kept in Settings itself and not among the options, so From cannot supply
    // them and they are copied in by hand, and out again after Ok.
    form.journal = all.journal;
    form.keyProfile = all.keyProfile;
    form.reloadSilently = all.reloadSilently;
    ProgramSettingsDialog dialog(&frame, form);
    if (dialog.exec() != QDialog::Accepted) return;
    // options is a reference into the settings that ApplyTo overwrites, so the old values must be
    // copied first for the toolbar comparison below.
    ProgramOptions before = options;
    const ProgramSettingsForm chosen = dialog.Result();
    chosen.ApplyTo(options);
    frame.SetJournalOption(chosen.journal);
    all.reloadSilently = chosen.reloadSilently;
    if (chosen.keyProfile != all.keyProfile) {
        // The new profile is stored before KeysChanged is called, so that whatever reads the
        // setting from there on finds the new value.
        all.keyProfile = chosen.keyProfile;
        frame.KeysChanged();
    }

    // The editing switches are shared by every text editor.
    EditingOptions was = editing;
    editing.tabsAsBlanks = options.On(OptionTabsAsBlanks);
    editing.autoIndent = options.On(OptionAutoIndent);
    editing.caretPastLineEnd = options.On(OptionCaretPastEnd);
    editing.wrapOption = options[OptionWordWrap];
    editing.wrapColumn = options[OptionWrapColumn];
    if (options[OptionToolbar] != before[OptionToolbar])
        frame.SetToolbarOption(options[OptionToolbar]);
    frame.SetTooltips(options.On(OptionTooltips));
    // Taking over the switches drops the windows' blocks: only when one changed.
    bool switched = was.tabsAsBlanks != editing.tabsAsBlanks ||
                    was.autoIndent != editing.autoIndent ||
                    was.caretPastLineEnd != editing.caretPastLineEnd ||
                    was.wrapOption != editing.wrapOption || was.wrapColumn != editing.wrapColumn;
    for (DocumentWindow* w : frame.Windows()) {
        // Windows without a core and those whose core is not a text editor both give nullptr here
        // and are passed over.
        auto* text = dynamic_cast<TextEditor*>(w->Core());
        if (!text) continue;
        // The tab width is compared per window, apart from switched, so changing the width alone
        // does not call ApplyEditingOptions.
        if (options[OptionTabWidth] != text->TabWidth()) text->SetTabWidth(options[OptionTabWidth]);
        if (switched) text->ApplyEditingOptions();
    }
}

void ChooseFont(Frame& frame) {
    DocumentWindow* active = frame.ActiveWindow();
    if (!active || !active->Core()) return;
    EditorWindow* core = active->Core();
    int kind = active->Kind();
    Settings& all = frame.AllSettings();
    ProgramOptions& options = all.options;

    if (core->DosMode()) {
        if (!all.dosFontFound) {
            Messages().Show(Caption(ChooseFontCaptionText),
                            "Für den DOS-Modus steht keine\nandere Schrift zur Verfügung!",
                            MessageIcon::Exclamation, MessageButtons::Ok);
            return;
        }
        std::optional<FontDescription> chosen = ChooseDosFontFor(&frame, all.dosFont);
        if (!chosen) return;
        // A chosen font is meant to be seen, so the system font is switched off first. The command
        // runs ToggleSystemFont, which flips the option; the test before it keeps the command from
        // switching the system font on instead.
        if (options.On(OptionSystemFont)) frame.RunCommand(CmdSystemFont);
        all.dosFont = *chosen;
        std::shared_ptr<const ScreenFont> font = ScreenFont::FromDescription(all.dosFont);
        for (DocumentWindow* w : frame.Windows()) {
            if (!w->Editor()) continue;
            // Every editor gets the new face, also those not in DOS mode now, so that it is there
            // when they change over. Windows already in DOS mode are put into it once more, after
            // the face has been exchanged.
            w->Editor()->SetStockFont(StockFont::Dos, font);
            if (w->Core() && w->Core()->DosMode()) w->Core()->SetDOSMode(true);
        }
        return;
    }

    bool textWindow = kind == KindText;
    std::optional<FontDescription> chosen =
        ChooseFontFor(&frame, all.fonts[static_cast<size_t>(KindIndexOf(kind))], textWindow,
                      options.On(OptionProportionalFonts));
    if (!chosen) return;
    if (options.On(OptionSystemFont)) frame.RunCommand(CmdSystemFont);
    all.fonts[static_cast<size_t>(KindIndexOf(kind))] = *chosen;
    std::shared_ptr<const ScreenFont> font = ScreenFont::FromDescription(*chosen);
    for (DocumentWindow* w : frame.Windows()) {
        EditorWindow* other = w->Core();
        // The font belongs to the kind: a choice made in a text window leaves hex windows, for
        // example, untouched.
        if (!other || w->Kind() != kind) continue;
        if (other->DosMode()) {
            // The window keeps showing the DOS font; the new one is its own
            // font for when DOS mode ends.
            other->SetDOSMode(false);
            other->SetFont(font, true);
            other->SetDOSMode(true);
        } else {
            other->SetFont(font, false);
        }
    }
    // Asked after the loop, because the active window must already have the new font when
    // FixedPitch is read. DOS mode has returned above, so core took the font directly.
    if (ColumnBlockEnds(ColumnBlockTrigger::FontChosen, frame.ColumnBlockMode(), false,
                        core->FixedPitch()))
        frame.RunCommand(CmdColumnBlock);
}

void ToggleSystemFont(Frame& frame) {
    ProgramOptions& options = frame.AllSettings().options;
    bool on = !options.On(OptionSystemFont);
    // The option is changed before the windows are told, and the same value goes to all of them,
    // so option and windows agree whatever a window showed before.
    options[OptionSystemFont] = on ? 1 : 0;
    for (DocumentWindow* w : frame.Windows()) {
        if (EditorWindow* core = w->Core()) core->SetSystemFont(on, true);
    }
    if (ColumnBlockEnds(ColumnBlockTrigger::SystemFontSwitched, frame.ColumnBlockMode(), on, true))
        frame.RunCommand(CmdColumnBlock);
}

void ChooseColour(Frame& frame, int command) {
    DocumentWindow* active = frame.ActiveWindow();
    if (!active) return;
    int kind = active->Kind();
    // The extra colour means something different in each kind: addresses in hex windows,
    // non-printable characters in text windows, hits in grep windows. A command that does not fit
    // the active kind does nothing; text and background colours pass for every kind.
    if ((command == CmdColourAddresses && kind != KindHex) ||
        (command == CmdColourNonPrintable && kind != KindText) ||
        (command == CmdColourHits && kind != KindGrep))
        return;
    ColourSlot which = command == CmdColourText         ? ColourSlot::Text
                       : command == CmdColourBackground ? ColourSlot::Background
                                                        : ColourSlot::Extra;
    Settings& all = frame.AllSettings();
    KindSettings& ks = all.kinds[static_cast<size_t>(KindIndexOf(kind))];
    // A kind without colours of its own so far starts from the system's.
    if (IsNoColour(ks.textColour)) ks.textColour = static_cast<int32_t>(SystemTextColour(frame));
    if (IsNoColour(ks.backgroundColour))
        ks.backgroundColour = static_cast<int32_t>(SystemBackgroundColour(frame));
    // This must follow the text colour's turn, since it copies the value that may just have been
    // filled in.
    if (IsNoColour(ks.extraColour)) ks.extraColour = ks.textColour;
    // A reference into the settings, so the assignment after the dialog stores the colour
    // directly. It also supplies the colour the dialog starts from.
    int32_t& slot = which == ColourSlot::Text         ? ks.textColour
                    : which == ColourSlot::Background ? ks.backgroundColour
                                                      : ks.extraColour;
    // The captions are found by distance from the first colour command: CmdColourText adds 0, the
    // command numbered one higher adds 1. New colour commands and their captions must keep the
    // same order.
    std::optional<uint32_t> chosen = ChooseColourFor(
        &frame, FirstColourCaptionText + (command - CmdColourText), static_cast<uint32_t>(slot));
    if (!chosen) return;
    slot = static_cast<int32_t>(*chosen);
    ks.colourRenewal = 1;
    // With the system's colours the choice waits until own colours come back.
    if (!all.options.On(OptionOwnColours)) return;
    for (DocumentWindow* w : frame.Windows()) {
        if (w->Kind() == kind && w->Core()) w->Core()->SetColour(which, *chosen);
    }
}

} // namespace

// The handlers hold the frame by reference, so it must outlive the commands added here.
void InstallOptionsCommands(Frame& frame) {
    frame.Commands().Add(CmdProgramSettings, [&frame](int) { ProgramSettings(frame); });
    frame.Commands().Add(CmdChooseFont, [&frame](int) { ChooseFont(frame); });
    frame.Commands().Add(CmdSystemFont, [&frame](int) { ToggleSystemFont(frame); });
    // One handler serves the whole range from CmdColourText to CmdColourHits and learns from its
    // argument which command was called.
    frame.Commands().Add(CmdColourText, CmdColourHits,
                         [&frame](int command) { ChooseColour(frame, command); });
    frame.Commands().Add(CmdSystemColours, [&frame](int) {
        ProgramOptions& options = frame.AllSettings().options;
        // ApplyColours reads this option, so it has to be flipped first. The stored colours are
        // not touched and come back with the next switch.
        options[OptionOwnColours] = options.On(OptionOwnColours) ? 0 : 1;
        ApplyColours(frame);
    });
}

} // namespace tarquel
