// The cancel window of a print job: "Die Datei", the document's name, "wird
// gedruckt !" and "Abbruch". It is application-modal while the job runs, so no
// second command can start, and as the job's Progress it keeps the program
// responsive: Step processes pending events now and then and answers false
// once "Abbruch" was pressed.
#pragma once

#include "base/Progress.h"

#include <QDialog>
#include <QElapsedTimer>

#include <string>

namespace tarquel {

class PrintAbortDialog final : public QDialog, public Progress {
    Q_OBJECT
public:
    PrintAbortDialog(QWidget* owner, const std::string& caption, const std::string& documentName);
    ~PrintAbortDialog() override;

    bool Step(int64_t done, int64_t total) override;

protected:
    void reject() override; // "Abbruch", Escape and closing the window

private:
    QWidget* owner;
    QElapsedTimer sinceEvents;
    bool userAborted = false;
};

} // namespace tarquel
