// The progress of a long replace: after half a second a small window with a
// bar and "Abbruch" appears; events are processed between steps (at most
// every 50 ms), so the program stays responsive on its one thread.
#pragma once

#include "base/Progress.h"

#include <QElapsedTimer>
#include <QPointer>

class QProgressDialog;
class QWidget;

namespace tarquel {

class ReplaceProgress final : public Progress {
public:
    explicit ReplaceProgress(QWidget* owner);
    ~ReplaceProgress() override;
    bool Step(int64_t done, int64_t total) override;
    bool Cancelled() const { return cancelled; }

private:
    QWidget* owner;
    QPointer<QProgressDialog> dialog;
    QElapsedTimer started;
    qint64 lastEvents = 0;
    bool cancelled = false;
};

} // namespace tarquel
