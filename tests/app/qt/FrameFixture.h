// The frame under test and the helpers its tests share: files in a temporary
// folder, the settings folder beside them, scripted message boxes, and hooks
// that act on a modal dialog while it is open.
#pragma once

#include "text/LineStore.h"

#include "app/qt/FrameUnderTest.h"
#include "app/qt/FrameWindow.h"
#include "app/qt/SingleInstance.h"
#include "bars/qt/StatusLine.h"
#include "bars/qt/ToolBar.h"
#include "base/CommandIds.h"
#include "fakes/ScriptedMessages.h"
#include "fakes/WhenDialogOpens.h"
#include "frame/qt/DocumentWindow.h"
#include "settings/SettingsStore.h"
#include "text/TextEditor.h"
#include "text/TextView.h"
#include "text/qt/EditorWidget.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>

namespace tarquel {

inline std::vector<std::string> MenuTitles(QMenuBar* bar) {
    std::vector<std::string> titles;
    for (QAction* a : bar->actions()) titles.push_back(a->text().toStdString());
    return titles;
}

// Runs act on the next modal dialog, message box or popup menu as soon as
// it is shown, inside its own event loop.
inline void WhenModalOpens(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget* modal = QApplication::activePopupWidget();
        if (!modal) modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start();
}

// Types name into the file dialog's name field, sets the option buttons
// whose texts are given and presses Enter.
inline void ChooseInFileDialog(QDialog* dialog, const std::string& name,
                               const std::vector<QString>& options) {
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        for (const QString& text : options) {
            if (button->text() == text) button->click();
        }
    }
    auto* field = dialog->findChild<QLineEdit*>("fileName");
    ASSERT_NE(field, nullptr);
    field->setText(QString::fromStdString(name));
    QTest::keyClick(field, Qt::Key_Return);
}

class FrameTest : public FrameUnderTest {
protected:
    std::string Settings() const { return ReadFile(Path("config/tarqul/TARQUL.INI")); }
    std::string File(const char* name, const std::string& bytes) {
        WriteFile(Path(name), bytes);
        return Path(name);
    }
    int Open(const std::string& path, bool hex = false) {
        return frame->Opener().OpenDocument(path, hex, nullptr);
    }
    // Closes the frame as the user would and tells whether it went.
    bool CloseFrame() {
        bool closed = frame->close();
        QCoreApplication::processEvents();
        return closed;
    }
};

} // namespace tarquel
