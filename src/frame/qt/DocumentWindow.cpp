#include "frame/qt/DocumentWindow.h"

#include "base/WindowKind.h"
#include "frame/qt/ProgramIcon.h"
#include "fs/FileSystemLayer.h"
#include "text/TextView.h"
#include "text/qt/EditorWidget.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>

#include <algorithm>
#include <climits>

namespace tarquel {

DocumentWindow::DocumentWindow(int id, int kind, std::string title, EditorWidget* editor,
                               QWidget* content)
    : id(id), kind(kind), title(std::move(title)), editor(editor) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(ProgramIcon());
    setWidget(content);
    // The frame's keys (Ctrl+F4 closes through the save question) must not
    // meet a second shortcut of the same key here, which would silence both.
    if (QMenu* menu = systemMenu()) {
        for (QAction* action : menu->actions()) action->setShortcuts({});
    }
    RefreshTitle();
}

const std::string& DocumentWindow::Title() const {
    EditorWindow* core = Core();
    return core ? core->GetTitle() : title;
}

EditorWindow* DocumentWindow::Core() const {
    return editor ? editor->Window() : nullptr;
}

TextView* DocumentWindow::View() const {
    return editor ? editor->WindowAs<TextView>() : nullptr;
}

bool DocumentWindow::IsModified() const {
    EditorWindow* core = Core();
    return core && core->IsModified();
}

bool DocumentWindow::ReadOnly() const {
    // The core window's flag follows its file: a save under another name
    // takes the new file's attribute, so "Nur lesen" does not stick to it.
    EditorWindow* core = Core();
    return core ? core->ReadOnly() : readOnly;
}

void DocumentWindow::MarkReadOnly() {
    if (EditorWindow* core = Core()) {
        core->MarkReadOnly();
    } else {
        readOnly = true;
    }
}

int32_t DocumentWindow::CaretPosition() const {
    TextView* view = View();
    if (view) return view->CaretLine();
    EditorWindow* core = Core();
    // The list keeps 32-bit positions: a hex address past them keeps the largest.
    return core ? static_cast<int32_t>(std::clamp<int64_t>(core->RecentPosition(), 0, INT32_MAX))
                : 0;
}

int16_t DocumentWindow::CaretColumn() const {
    TextView* view = View();
    return view && kind == KindText ? static_cast<int16_t>(view->CaretColumn()) : int16_t{0};
}

bool DocumentWindow::QueryClose() {
    EditorWindow* core = Core();
    return !core || core->QueryClose();
}

void DocumentWindow::RefreshTitle() {
    // Minimised, a window shows only its file name (the core window's rule).
    EditorWindow* core = Core();
    std::string shown = core ? core->DisplayTitle() : Title();
    if (!core && isMinimized() && kind != KindGrep) shown = shown.substr(shown.rfind('/') + 1);
    setWindowTitle(QString::fromStdString(NameForDisplay(shown)));
}

void DocumentWindow::changeEvent(QEvent* event) {
    QMdiSubWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) RefreshTitle();
}

void DocumentWindow::closeEvent(QCloseEvent* event) {
    if (!closing && !QueryClose()) {
        event->ignore();
        return;
    }
    if (!closing) {
        closing = true;
        Q_EMIT Closed(this);
    }
    QMdiSubWindow::closeEvent(event);
}

} // namespace tarquel
