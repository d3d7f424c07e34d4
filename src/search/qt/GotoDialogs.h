// "Gehe zu ..." (a line of a text window or a byte address of the hex
// window, with the history of the values typed before) and "Bereich
// markieren" (two positions as columns and lines, or two addresses). The
// dialogs collect and check the numbers; the windows move the caret.
#pragma once

#include "dialogs/qt/AppDialog.h"
#include "dialogs/qt/HistoryField.h"
#include "search/GotoRequest.h"

class QLineEdit;

namespace tarquel {

class GotoDialog : public AppDialog {
    Q_OBJECT
public:
    GotoDialog(QWidget* owner, int64_t maximum, bool hex, std::vector<std::string>& history);
    // After exec: GotoCancelled, GotoInvalid or the number.
    int64_t Result() const { return result; }
    HistoryField* Combo() const { return combo; }
    void accept() override;
    void reject() override;

private:
    bool hex;
    std::vector<std::string>& history;
    HistoryField* combo = nullptr;
    int64_t result = GotoCancelled;
};

// The whole go-to question: GotoCancelled, GotoInvalid or the number.
int64_t AskGotoTarget(QWidget* owner, int64_t maximum, bool hex, GotoHistory& history);

class MarkRangeDialog : public AppDialog {
    Q_OBJECT
public:
    MarkRangeDialog(QWidget* owner, MarkRequest& request, bool hex);
    // The edits by their numbers 351, 353, 356, 358 (for tests).
    QLineEdit* Field(int id) const;
    void accept() override;

private:
    MarkRequest& request;
    bool hex;
    QLineEdit* fromColumn = nullptr;
    QLineEdit* fromLine = nullptr;
    QLineEdit* toColumn = nullptr;
    QLineEdit* toLine = nullptr;
};

bool AskMarkRange(QWidget* owner, MarkRequest& request, bool hex);

} // namespace tarquel
