// "Installation: Kopieren der Dateien ...": the file being copied ("Von:",
// "Nach:"), the bar of what is installed so far and "Abbruch". Modeless; the
// copy keeps it alive by processing events in Step.
#pragma once

#include "base/Progress.h"

#include <QDialog>

class QLineEdit;

namespace tarquel {

class PercentBarWidget;

class CopyProgressDialog : public QDialog, public Progress {
    Q_OBJECT
public:
    explicit CopyProgressDialog(QWidget* owner);

    void ShowFiles(const std::string& source, const std::string& target);
    bool Step(int64_t done, int64_t total) override;
    bool Aborted() const { return aborted; }
    PercentBarWidget* Bar() const { return bar; }

protected:
    void reject() override; // Escape and "Abbruch"

private:
    QLineEdit* from = nullptr;
    QLineEdit* to = nullptr;
    PercentBarWidget* bar = nullptr;
    bool aborted = false;
};

} // namespace tarquel
