/*
 * Replaces the text editor inside an open document window with one freshly loaded from the same
 * file. The new editor is built and loaded completely while the old one is still in place, so a
 * failure leaves the window as it was. After the swap, the state noted from the old editor is put
 * onto the new one.
 */
#include "app/qt/DocumentReload.h"

#include "app/qt/FrameWindow.h"
#include "base/CreationResult.h"
#include "base/WindowKind.h"
#include "dialogs/MessageBoxes.h"
#include "frame/qt/DocumentWindow.h"
#include "settings/Settings.h"
#include "text/HtmlColouring.h"
#include "text/TextEditor.h"
#include "text/qt/EditorWidget.h"
#include "text/qt/ScreenFont.h"

#include <new>

namespace tarquel {

bool ReloadTextDocument(FrameWindow& frame, DocumentWindow& window) {
    EditorWidget* editor = window.Editor();
    auto* old = dynamic_cast<TextEditor*>(window.Core());
    if (window.Kind() != KindText || !editor || !old) return false;
    // All of this is taken by value now, because the old editor must not be used once SetWindow
    // has installed the new one.
    const std::string title = old->GetTitle();
    const int32_t line = old->CaretLine();
    const int column = old->CaretColumn();
    const Charset charset = old->CurrentCharset();
    const bool readOnly = old->ReadOnly();
    const bool lineNumbers = old->LineNumbers();
    const int tabWidth = old->TabWidth();

    WindowKindSettings ws = frame.WindowSettingsFor(KindText);
    std::unique_ptr<TextEditor> fresh;
    try {
        fresh = std::make_unique<TextEditor>(*editor, title, ws, &frame.TextDisplay(),
                                             &frame.EditingSwitches());
        // A failed load and a lack of memory both end with fresh empty, so one check below handles
        // the two.
        if (!fresh->Load(ws)) fresh.reset();
    } catch (const std::bad_alloc&) {
        fresh.reset();
    }
    SetCreationResult(CreationResult::Ok);
    if (!fresh) {
        ShowFileError(title, 52, FileAction::Open);
        return false;
    }
    const Settings& all = frame.CurrentSettings().All();
    fresh->SetMakeBackup(all.options.On(OptionBackup));
    Q_EMIT frame.DocumentReloading(&window);
    editor->SetWindow(std::move(fresh));
    auto* view = dynamic_cast<TextEditor*>(window.Core());
    if (all.options.On(OptionSystemFont)) view->SetSystemFont(true, true);
    view->SetLineNumbers(lineNumbers);
    view->SetTabWidth(tabWidth);
    view->SetHtmlTags(frame.CurrentSettings().HtmlShow() && IsHtmlPath(title),
                      frame.CurrentSettings().HtmlColour());
    if (view->CurrentCharset() != charset) view->SetCharset(charset);
    if (readOnly && !view->ReadOnly()) view->MarkReadOnly();
    view->GotoPosition(std::min(line, std::max(0, view->LineCount() - 1)), column);
    view->ReportStatus();
    window.RefreshTitle();
    Q_EMIT frame.DocumentAdded(&window);
    return true;
}

} // namespace tarquel
