// The line store names a field "slots", which Qt's keyword macro would
// swallow: it must be seen before any Qt header.
#include "text/LineStore.h"

#include "dialogs/qt/ReworkCommands.h"

#include "app/qt/DocumentWindow.h"
#include "app/qt/FrameWindow.h"
#include "base/CommandIds.h"
#include "base/MessageService.h"
#include "dialogs/qt/ConvertDialog.h"
#include "dialogs/qt/FormatDialog.h"
#include "dialogs/qt/SortDialog.h"
#include "settings/ProgramOptions.h"
#include "text/TextEditor.h"
#include "text/TextRework.h"

#include <QApplication>

namespace tarquel {

namespace {

// The wait cursor for the span of a scope.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The active text editor, unless it is minimised.
TextEditor* ActiveTextEditor(FrameWindow& frame) {
    DocumentWindow* w = frame.ActiveWindow();
    if (!w || w->Kind() != KindText || w->isMinimized()) return nullptr;
    return dynamic_cast<TextEditor*>(w->Core());
}

} // namespace

void InstallReworkCommands(FrameWindow& frame) {
    // The choices of the dialogs last for the run; the wrap settings give the
    // first ones.
    const ProgramOptions& options = frame.CurrentSettings().Options();
    auto format = std::make_shared<FormatOptions>(
        FormatOptions::FromWrapOptions(options[OptionWordWrap], options[OptionWrapColumn]));
    auto sort = std::make_shared<SortOptions>();

    frame.Commands().Add(CmdFormat, [&frame, format](int) {
        TextEditor* text = ActiveTextEditor(frame);
        if (!text) return;
        if (frame.ColumnBlockMode()) text->ClearBlock();
        format->markedLines = text->HasBlock();
        FormatDialog dialog(&frame, *format);
        if (dialog.exec() != QDialog::Accepted) return;
        *format = dialog.Result();
        frame.RepaintFrame();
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
        ConvertDialog dialog(&frame, text->HasBlock());
        if (dialog.exec() != QDialog::Accepted) return;
        frame.RepaintFrame();
        WaitCursor wait;
        if (!ConvertText(*text, dialog.ToDos(), dialog.MarkedLines())) Messages().Beep();
    });
    frame.Commands().Add(CmdSort, [&frame, sort](int) {
        TextEditor* text = ActiveTextEditor(frame);
        if (!text) return;
        SortDialog dialog(&frame, *sort, frame.ColumnBlockMode());
        if (dialog.exec() != QDialog::Accepted) return;
        *sort = dialog.Result();
        frame.RepaintFrame();
        WaitCursor wait;
        if (!SortText(*text, *sort)) Messages().Beep();
    });
}

} // namespace tarquel
