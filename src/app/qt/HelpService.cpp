/*
 * Loads help collections and shows them in a viewer at the contents, a topic or a keyword. The
 * three requests share one path: Open gets the collection from Load, which uses the cache or Read,
 * then finds or creates a viewer under the active modal dialog or the frame, and the request moves
 * that viewer to its place. An event filter on the whole application turns F1 on a menu item into
 * that item's command, run in help mode.
 */
#include "app/qt/HelpService.h"

#include "app/qt/FrameWindow.h"
#include "base/MessageService.h"
#include "base/StringTable.h"
#include "fs/DataFiles.h"
#include "help/qt/HelpViewer.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

namespace tarquel {
namespace {

constexpr qint64 MaxHelpFileBytes = 16 << 20;

QString Q(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

HelpService::HelpService(FrameWindow& frame) : QObject(&frame), frame(frame) {
    qApp->installEventFilter(this);
}

std::string HelpService::ProgramHelpFile() {
    QByteArray own = qgetenv("TARQUL_HELP_FILE");
    if (!own.isEmpty()) return own.toStdString();
    // Beside the program, or in its installation's shared data folder.
    std::string folder = QCoreApplication::applicationDirPath().toStdString();
    // When the search finds nothing, the path beside the program is returned all the same, so that
    // the later error message can name it.
    std::string found = FindDataFile(folder, TQ_HELP_FILE_NAME);
    return found.empty() ? folder + "/" TQ_HELP_FILE_NAME : found;
}

std::shared_ptr<const HelpCollection> HelpService::Read(const std::string& file,
                                                        std::string& error) {
    QFile in(Q(file));
    QFileInfo info(in);
    if (!info.isFile() || !in.open(QIODevice::ReadOnly)) {
        error = "Die Datei ist nicht vorhanden oder der Zugriff ist nicht erlaubt.";
        return nullptr;
    }
    // Checked before readAll, so that an oversized file is not pulled into memory. The limit is 16
    // << 20 = 16777216 bytes, and a file of exactly that size is still read.
    if (info.size() > MaxHelpFileBytes) {
        error = "Die Datei ist zu groß für eine Hilfedatei.";
        return nullptr;
    }
    QByteArray text = in.readAll();
    HelpParseError parseError;
    std::optional<HelpCollection> c = HelpCollection::Parse(
        std::string_view(text.constData(), static_cast<size_t>(text.size())), &parseError);
    if (!c) {
        error = "Die Datei ist keine Hilfedatei";
        if (parseError.line)
            error += " (Zeile " + std::to_string(parseError.line) + ": ";
        else
            error += " (";
        error += parseError.what + ").";
        return nullptr;
    }
    return std::make_shared<const HelpCollection>(std::move(*c));
}

std::shared_ptr<const HelpCollection> HelpService::Load(const std::string& file) {
    QFileInfo info(Q(file));
    // The index operator creates an entry on the first request; its collection is empty, so the
    // test below fails and the file is read.
    Cached& entry = cache[file];
    qint64 modified = info.lastModified().toMSecsSinceEpoch();
    if (entry.collection && entry.size == info.size() && entry.modified == modified)
        return entry.collection;
    std::string error;
    entry.collection = Read(file, error);
    entry.size = info.size();
    entry.modified = modified;
    if (!entry.collection) {
        // A failed entry is removed, so the next request tries the file again. The reference entry
        // is invalid from here on.
        cache.erase(file);
        Messages().Show("Tarquel: Hilfe",
                        "Die Hilfedatei\n" + file + "\nkann nicht gelesen werden.\n\n" + error,
                        MessageIcon::Stop, MessageButtons::Ok);
        return nullptr;
    }
    return entry.collection;
}

HelpViewer* HelpService::Open(const std::string& file) {
    std::shared_ptr<const HelpCollection> collection = Load(file);
    if (!collection) return nullptr;
    // A modal dialog would block a window of the frame: the help of a dialog
    // belongs to the dialog.
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* owner = modal ? modal : static_cast<QWidget*>(&frame);
    if (!viewer || viewer->parentWidget() != owner) {
        // A viewer that belongs to a dialog is dropped on a change of owner, but the frame's own
        // is kept and found again among its direct children once no dialog is open.
        if (viewer && viewer->parentWidget() != &frame) viewer->deleteLater();
        viewer = owner == &frame
                     ? frame.findChild<HelpViewer*>(QString(), Qt::FindDirectChildrenOnly)
                     : nullptr;
        if (!viewer) viewer = new HelpViewer(owner);
    }
    viewer->SetCollection(collection, QFileInfo(Q(file)).fileName());
    if (viewer->isMinimized()) viewer->showNormal();
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}

bool HelpService::Index(const std::string& file) {
    HelpViewer* v = Open(file);
    if (v) v->ShowContents();
    return v != nullptr;
}

bool HelpService::Context(const std::string& file, int topic) {
    HelpViewer* v = Open(file);
    if (v) v->ShowTopic(std::to_string(topic));
    return v != nullptr;
}

bool HelpService::PartialKey(const std::string& file, const std::string& word) {
    HelpViewer* v = Open(file);
    if (v) v->ShowKeyword(word);
    return v != nullptr;
}

bool HelpService::eventFilter(QObject* watched, QEvent* event) {
    // F1 on a highlighted menu item: the menus close and the item's command
    // arrives in help mode, also for a grayed item that cannot be chosen.
    // Qt does not highlight grayed items for the keyboard; the one under the
    // mouse is the highlighted one then.
    if (event->type() == QEvent::MouseMove) {
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            pointedMenu = menu;
            pointedAt = static_cast<QMouseEvent*>(event)->position().toPoint();
        }
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            QAction* action = menu->activeAction();
            if (!action && menu == pointedMenu) action = menu->actionAt(pointedAt);
            // A submenu's title has the help of its first command.
            if (action && action->menu()) {
                // Items without command data are passed over; if none has any, first stays null
                // and F1 is swallowed without effect.
                QAction* first = nullptr;
                for (QAction* a : action->menu()->actions())
                    if (!first && a->data().isValid()) first = a;
                action = first;
            }
            if (!action || !action->data().isValid()) return true;
            int command = action->data().toInt();
            // Closes nested menus one after the other. The limit of eight keeps a popup that
            // refuses to close from holding the loop forever.
            for (int n = 0; n < 8; ++n) {
                QWidget* popup = QApplication::activePopupWidget();
                if (!popup) break;
                popup->close();
            }
            frame.EnterHelpMode();
            // Queued so that the command runs after this key event has been handled. The command
            // number was read before the menus closed, so the action is not needed any more by
            // then.
            QTimer::singleShot(0, &frame, [this, command] { frame.RunCommand(command); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tarquel
