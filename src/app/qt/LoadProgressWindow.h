// The window of a long load: a document that takes more than half a second
// to load shows a small modal window with a bar and "Abbruch", so that the
// program does not look frozen and the user can stop it. Installed as the
// load progress of the whole program (SetLoadProgress). A long sort shows
// one of its own with its caption and text.
#pragma once

#include "base/Progress.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <string>

class QProgressDialog;
class QWidget;

namespace tarquel {

class LoadProgressWindow final : public Progress {
public:
    // caption and label: UTF-8; by default those of a load.
    explicit LoadProgressWindow(QWidget* owner, std::string caption = {}, std::string label = {});
    ~LoadProgressWindow() override;
    LoadProgressWindow(const LoadProgressWindow&) = delete;
    LoadProgressWindow& operator=(const LoadProgressWindow&) = delete;

    bool Step(int64_t done, int64_t total) override;

    // Milliseconds a load runs before the window appears.
    static constexpr int ShowAfterMs = 500;

private:
    void HideWhenIdle();
    // Hides the window and gives the keyboard back to the widget that had it
    // before (without a window manager nobody else would).
    void Hide();

    QPointer<QWidget> owner;
    std::string caption;
    std::string label;
    QProgressDialog* dialog = nullptr;
    QPointer<QWidget> focusBefore; // while the window is shown
    QElapsedTimer sinceStart;      // of the current load
    QElapsedTimer sinceStep;       // of its last step
    QElapsedTimer sinceEvents;
    QTimer idle; // hides the window once the steps have stopped (load over)
    bool cancelled = false;
};

} // namespace tarquel
