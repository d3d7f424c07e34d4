/*
 * Registers three command handlers that share one sequence: find the active text editor, show a
 * modal dialog, repaint the frame, then change the text under a wait cursor. Without an editor, or
 * when the dialog is cancelled, a handler returns silently. The format and sort choices live in
 * shared records that the handlers keep between calls, while the convert dialog is set up anew
 * from the text each time. Conversions that involve UTF-8 take a separate path, because they can
 * need a second question and report their refusals in words.
 */
#include "dialogs/qt/ReworkCommands.h"

#include "base/CommandIds.h"
#include "base/MessageService.h"
#include "base/Progress.h"
#include "base/StringTable.h"
#include "base/WorkerPool.h"
#include "dialogs/qt/ConvertDialog.h"
#include "dialogs/qt/FormatDialog.h"
#include "dialogs/qt/ReworkDialogParts.h"
#include "dialogs/qt/SortDialog.h"
#include "frame/qt/DocumentWindow.h"
#include "frame/qt/Frame.h"
#include "frame/qt/WaitCursor.h"
#include "settings/ProgramOptions.h"
#include "settings/Settings.h"
#include "text/LineStore.h"
#include "text/TextEditor.h"
#include "text/TextRework.h"

#include <memory>

namespace tarquel {

namespace {

// The active text editor, unless it is minimised.
TextEditor* ActiveTextEditor(Frame& frame) {
    DocumentWindow* w = frame.ActiveWindow();
    if (!w || w->Kind() != KindText || w->isMinimized()) return nullptr;
    // The cast also yields null when the window has no core or its core is another type, so
    // callers need only one null check.
    return dynamic_cast<TextEditor*>(w->Core());
}

// "Konvertieren" between UTF-8 and a single-byte set (directions 2 to 5 of
// the dialog): characters the target lacks are reported before anything
// changes, and the user chooses between cancelling and "?" for each.
void ConvertWithUtf8(Frame& frame, TextEditor& text, int direction, bool markedLines) {
    static constexpr Charset from[] = {Charset::Ansi, Charset::Oem, Charset::Utf8, Charset::Utf8};
    static constexpr Charset to[] = {Charset::Utf8, Charset::Utf8, Charset::Ansi, Charset::Oem};
    // Directions start at 2 and the tables at 0: direction 4 gives index 2, which is Utf8 to Ansi.
    // A direction outside 2 to 5 would read past the tables.
    const size_t i = static_cast<size_t>(direction - 2);
    Utf8ConversionResult result;
    {
        // The inner scope ends the wait cursor before the question box can open. The last
        // argument, false, makes this first pass report lacking characters instead of replacing
        // them.
        WaitCursor wait;
        result = ConvertTextUtf8(text, from[i], to[i], markedLines, false);
    }
    if (result.outcome == Utf8ConversionOutcome::Lacking) {
        std::string question = std::to_string(result.lacking) +
                               " Zeichen gibt es im Zielzeichensatz nicht (oder sie sind kein "
                               "gültiges UTF-8).\nDurch \"?\" ersetzen und konvertieren?";
        if (Messages().Show(Caption(InfoCaptionText), question, MessageIcon::Question,
                            MessageButtons::OkCancel) != MessageAnswer::Ok)
            return;
        // Only after the user agrees does the same conversion run again, now with replacement
        // allowed. Its new outcome goes through the checks below, so the second pass can still be
        // refused.
        WaitCursor wait;
        result = ConvertTextUtf8(text, from[i], to[i], markedLines, true);
    }
    if (result.outcome == Utf8ConversionOutcome::WholeFileOnly)
        Messages().Show(Caption(InfoCaptionText),
                        "Zwischen UTF-8 und DOS oder Windows wird nur die gesamte Datei "
                        "konvertiert: das Fenster zeigt alle Zeilen in einem Zeichensatz, die "
                        "übrigen Zeilen wären sonst falsch dargestellt.\nBitte \"gesamte Datei\" "
                        "wählen.",
                        MessageIcon::Exclamation, MessageButtons::Ok);
    else if (result.outcome == Utf8ConversionOutcome::TooLong)
        Messages().Show(Caption(InfoCaptionText),
                        "Eine Zeile würde länger als 32000 Bytes: es wurde nichts konvertiert.",
                        MessageIcon::Exclamation, MessageButtons::Ok);
    else if (result.outcome != Utf8ConversionOutcome::Done)
        Messages().Beep();
    // Reached after refusals as well as after success; only a cancelled question leaves earlier.
    frame.CharsetChanged();
}

} // namespace

void InstallReworkCommands(Frame& frame) {
    // The choices of the dialogs last for the run; the wrap settings give the
    // first ones.
    const ProgramOptions& options = frame.AllSettings().options;
    // The wrap settings are read once, here, so later changes to them do not reach this record.
    // The handler holds it by shared pointer because CommandTable copies handlers, and all copies
    // must see the same choices.
    auto format = std::make_shared<FormatOptions>(
        FormatOptions::FromWrapOptions(options[OptionWordWrap], options[OptionWrapColumn]));
    auto sort = std::make_shared<SortOptions>();

    frame.Commands().Add(CmdFormat, [&frame, format](int) {
        TextEditor* text = ActiveTextEditor(frame);
        if (!text) return;
        // A column block is dropped before HasBlock is asked, so it is not offered as a range of
        // marked lines.
        if (frame.ColumnBlockMode()) text->ClearBlock();
        // The range is preset from the block at each opening, so this one choice is not carried
        // over from the last run.
        format->markedLines = text->HasBlock();
        FormatDialog dialog(&frame, *format);
        if (dialog.exec() != QDialog::Accepted) return;
        *format = dialog.Result();
        frame.RepaintFrame();
        // The dialog can return marked lines although no block exists. The choices are already
        // stored by then, so they are kept even though nothing is formatted.
        if (format->markedLines && !text->HasBlock()) {
            Messages().Beep();
            return;
        }
        WaitCursor wait;
        if (!FormatText(*text, *format)) Messages().Beep();
    });
    frame.Commands().Add(CmdConvert, [&frame](int) {
        TextEditor* text = ActiveTextEditor(frame);
        if (!text) return;
        if (frame.ColumnBlockMode()) text->ClearBlock();
        ConvertDialog dialog(&frame, text->HasBlock(), text->CurrentCharset());
        if (dialog.exec() != QDialog::Accepted) return;
        frame.RepaintFrame();
        int direction = dialog.Direction();
        if (direction >= 2) {
            ConvertWithUtf8(frame, *text, direction, dialog.MarkedLines());
            return;
        }
        WaitCursor wait;
        if (!ConvertText(*text, dialog.ToDos(), dialog.MarkedLines())) Messages().Beep();
    });
    frame.Commands().Add(CmdSort, [&frame, sort](int) {
        TextEditor* text = ActiveTextEditor(frame);
        if (!text) return;
        // Unlike the other two commands, sorting keeps the column block, since its columns can be
        // the range to sort.
        SortDialog dialog(&frame, *sort, frame.ColumnBlockMode());
        if (dialog.exec() != QDialog::Accepted) return;
        *sort = dialog.Result();
        frame.RepaintFrame();
        // The sort runs on the worker pool; this thread keeps the window
        // alive that appears after half a second with "Abbruch".
        std::unique_ptr<Progress> progress = frame.LongWorkProgress(
            ProductCaption("Sortieren").toStdString(), "Die Zeilen werden sortiert ...");
        SortOutcome outcome;
        {
            WaitCursor wait;
            outcome = SortText(*text, *sort, Workers(), *progress);
        }
        // A cancelled sort stays silent, because the user asked for it; other failures beep.
        if (outcome != SortOutcome::Sorted && outcome != SortOutcome::Cancelled) Messages().Beep();
    });
}

} // namespace tarquel
