#include "app/qt/LoadProgressWindow.h"

#include "app/qt/EmergencyEnd.h"

#include "base/StringTable.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProgressDialog>
#include <QPushButton>

namespace tarquel {

namespace {
// Steps further apart than this belong to different loads: the load that
// made the earlier ones is over.
constexpr int LoadGapMs = 300;
// Pending events are taken at most this often during a load.
constexpr int EventsEveryMs = 40;
} // namespace

LoadProgressWindow::LoadProgressWindow(QWidget* owner, std::string caption, std::string label)
    : owner(owner), caption(caption.empty() ? Caption(OpenFileCaptionText) : std::move(caption)),
      label(label.empty() ? std::string(String(LoadingText)) : std::move(label)) {
    idle.setInterval(LoadGapMs);
    QObject::connect(&idle, &QTimer::timeout, [this] { HideWhenIdle(); });
}

LoadProgressWindow::~LoadProgressWindow() {
    Hide();
    delete dialog;
}

void LoadProgressWindow::Hide() {
    if (!dialog || !dialog->isVisible()) return;
    dialog->hide();
    QWidget* focus = QApplication::focusWidget();
    if (focusBefore && (!focus || focus == dialog || dialog->isAncestorOf(focus))) {
        focusBefore->window()->activateWindow();
        focusBefore->setFocus(Qt::OtherFocusReason);
    }
    focusBefore = nullptr;
}

bool LoadProgressWindow::Step(int64_t done, int64_t total) {
    // The system's end request goes before the load.
    if (EndRequested()) return false;
    if (!sinceStep.isValid() || sinceStep.elapsed() > LoadGapMs) {
        // A new load.
        sinceStart.start();
        sinceEvents.start();
        cancelled = false;
    }
    sinceStep.start();
    if (cancelled) return false;
    if (sinceEvents.elapsed() < EventsEveryMs) return true;
    sinceEvents.start();
    if (!dialog && sinceStart.elapsed() >= ShowAfterMs) {
        dialog = new QProgressDialog(owner);
        dialog->setWindowTitle(QString::fromStdString(caption));
        dialog->setLabelText(QString::fromStdString(label));
        auto* abort = new QPushButton(QStringLiteral("&Abbruch"));
        dialog->setCancelButton(abort);
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->setMinimumDuration(0);
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        dialog->setRange(0, 1000);
        QObject::connect(dialog, &QProgressDialog::canceled, [this] { cancelled = true; });
    }
    if (dialog && sinceStart.elapsed() >= ShowAfterMs) {
        if (!dialog->isVisible()) {
            focusBefore = QApplication::focusWidget();
            dialog->setValue(0);
            dialog->show();
            idle.start();
        }
        dialog->setValue(total > 0 ? static_cast<int>(done * 1000 / total) : 0);
        // The window is modal: input reaches only its "Abbruch". Requests of
        // other copies and signals wait until the load is over.
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    } else {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::ExcludeSocketNotifiers);
    }
    return !cancelled;
}

void LoadProgressWindow::HideWhenIdle() {
    if (sinceStep.isValid() && sinceStep.elapsed() < LoadGapMs) return;
    idle.stop();
    Hide();
}

} // namespace tarquel
