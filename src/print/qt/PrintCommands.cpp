/*
 * Carries a print command from the active window to the output. The request is fitted to the
 * window, the dialog may change it, and the rows then go to a text file or a print job; on both
 * ways the window itself emits its lines into a sink. The request and the printer choice live in
 * one state object owned by the command handler, so that they carry over from one run to the next.
 */
#include "print/qt/PrintCommands.h"

#include "base/CommandIds.h"
#include "base/MessageService.h"
#include "base/StringTable.h"
#include "dialogs/MessageBoxes.h"
#include "dialogs/qt/FilePickers.h"
#include "frame/qt/DocumentWindow.h"
#include "frame/qt/Frame.h"
#include "frame/qt/WaitCursor.h"
#include "fs/FileSystem.h"
#include "print/PrintCommand.h"
#include "print/TextFileSink.h"
#include "print/qt/PrintDialog.h"
#include "print/qt/PrintJob.h"
#include "print/qt/PrinterChoice.h"
#include "settings/Settings.h"
#include "text/EditorWindow.h"
#include "text/TextEditor.h"
#include "text/TextView.h"
#include "text/qt/ScreenFont.h"

#include <QCursor>
#include <QPrinter>

#include <memory>

namespace tarquel {
namespace {

// What the print command keeps for the rest of the run.
struct PrintState {
    PrintRequest request;
    PrinterChoice printers;
};

// For a window that is not a TextEditor the block line and the line-number switch keep their
// defaults.
PrintTarget TargetOf(const DocumentWindow& window, EditorWindow& core) {
    PrintTarget target;
    target.kind = window.Kind();
    target.hasBlock = core.HasBlock();
    if (auto* editor = dynamic_cast<TextEditor*>(&core)) {
        target.blockFirstLine = editor->GetBlock().firstLine;
        target.showsLineNumbers = editor->LineNumbers();
    }
    return target;
}

void PrintToTextFile(Frame& frame, EditorWindow& core, const PrintRequest& request) {
    SaveFileOptions options;
    options.titleId = PrintToTextFileCaptionText;
    auto chosen = ChooseSaveFile(&frame, options);
    if (!chosen) return;
    // An existing file loses its contents here, before the first row is written.
    int fd = Files().Open(chosen->path, OpenWrite | OpenCreate | OpenTruncate);
    if (fd < 0) {
        ShowFileError(chosen->path, ReadOnlyReasonText, FileAction::Save);
        return;
    }
    bool address = request.range == PrintRange::AddressRange;
    bool ok = false;
    {
        // The inner block ends the wait cursor and the sink before the file is closed and a
        // failure is signalled.
        WaitCursor busy;
        TextFileSink rows(fd);
        ok = core.EmitLines(&rows, request.range, address ? request.fromAddress : -1,
                            address ? request.toAddress : -1);
        // Finish stands on the left so that it runs even after EmitLines failed; the other way
        // round, && would skip it and the buffered rows would be lost.
        ok = rows.Finish() && ok;
    }
    // A failed close counts as a failed write.
    if (!Files().Close(fd)) ok = false;
    if (!ok) Messages().Beep();
}

void PrintOnPrinter(Frame& frame, EditorWindow& core, PrintState& state, const PrintTarget& target,
                    bool silent) {
    PageSetup& setup = frame.AllSettings().pageSetup;
    // This also sets the line-number base in setup, so it must come before job.setup is filled.
    PrintSpan span = SpanForPrinter(state.request, setup, target);
    PrinterChoice::Device device = state.printers.DeviceForJob(&frame, silent, core.GetTitle());
    if (!device.printer) {
        Messages().Beep();
        // An unattended print (/P) never waits for a click: the beep says it.
        if (device.noPrinter && !silent) ShowMessage(PrintCaptionText, NoPrinterText);
        return;
    }
    PrintJobSettings job;
    job.documentName = core.GetTitle();
    if (auto* font = dynamic_cast<const ScreenFont*>(core.CurrentFont().get()))
        job.screenFont = font->Font();
    job.screenDpi = frame.logicalDpiY();
    job.usePrinterFont = state.request.usePrinterFont;
    job.tabSize = core.TabWidth();
    job.oem = core.DosMode();
    job.utf8 = core.Utf8Mode();
    job.setup = setup;
    if (auto* view = dynamic_cast<TextView*>(&core)) job.expectedLines = view->LineCount();
    const PrintRange range = state.request.range;
    // The callback captures local variables by reference, so it may be used only while this call
    // runs.
    PrintJobResult result = RunPrintJob(
        *device.printer, job,
        [&](PagePrinter& pages) { return core.EmitLines(&pages, range, span.start, span.end); },
        &frame);
    // A job on a device other than the kept printer does not count as a use of that printer.
    if (device.printer == state.printers.Kept()) state.printers.JobDone();
    // Nothing printed and a cancelled job are not failures: the first gets a beep at the end of
    // the chain, the second stays quiet.
    const bool failed = !result.started || !result.written || result.failed;
    if (failed && silent) {
        // An unattended print (/P) never waits for a click.
        Messages().Beep();
    } else if (!result.started || result.failed) {
        Messages().Beep();
        ShowMessage(PrintCaptionText, PrintJobFailedText);
    } else if (!result.written) {
        ShowFileError(device.printer->outputFileName().toStdString(), ReadOnlyReasonText,
                      FileAction::Save);
    } else if (!result.printed && !result.aborted) {
        Messages().Beep();
    }
}

void RunPrintCommand(Frame& frame, PrintState& state) {
    // The command line's request is used up even when there is nothing to
    // print, so that a later Strg+P never prints without the dialog.
    const bool silent = frame.TakePrintFromCommandLine();
    DocumentWindow* window = frame.ActiveWindow();
    EditorWindow* core = window ? window->Core() : nullptr;
    if (!core) return;
    ProgramOptions& options = frame.AllSettings().options;
    PageSetup& setup = frame.AllSettings().pageSetup;
    PrintRequest& request = state.request;
    // Loaded from the options on each run, since that is where the choice is stored.
    request.usePrinterFont = options.On(OptionUsePrinterFont);
    PrintTarget target = TargetOf(*window, *core);
    PreparePrint(request, setup, target, silent);
    if (!silent) {
        PrintDialog dialog(&frame, request, setup, state.printers);
        bool accepted = dialog.exec() == QDialog::Accepted;
        // Stored before the test for acceptance, because the dialog hands over the font choice on
        // cancel too.
        options[OptionUsePrinterFont] = request.usePrinterFont ? 1 : 0;
        if (!accepted) return;
    }
    frame.RepaintFrame();
    // PreparePrint clears a marked-lines choice without a block, but the dialog still offers that
    // button, so the choice has to be checked again.
    if (request.range == PrintRange::MarkedLines && !core->HasBlock()) {
        Messages().Beep();
        return;
    }
    if (request.isHex && request.toTextFile)
        PrintToTextFile(frame, *core, request);
    else
        PrintOnPrinter(frame, *core, state, TargetOf(*window, *core), silent);
}

} // namespace

void InstallPrintCommands(Frame& frame) {
    // The handler shares ownership of the state and keeps it alive after this function returns.
    auto state = std::make_shared<PrintState>();
    frame.Commands().Add(CmdPrint, [&frame, state](int) { RunPrintCommand(frame, *state); });
}

} // namespace tarquel
