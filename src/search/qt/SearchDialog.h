// The dialogs "Suchen" and "Ersetzen": the search text (and replacement)
// with their histories, and the option boxes. "Ok" copies the boxes into
// the options, puts the texts into the histories and expands caret notation
// (not with regular expressions: the engine gets the text as typed).
#pragma once

#include "dialogs/qt/HelpDialog.h"
#include "dialogs/qt/HistoryField.h"

#include <string>
#include <vector>

class QCheckBox;

namespace tarquel {

struct SearchOptions;

class SearchDialog : public HelpDialog {
    Q_OBJECT
public:
    // The stored histories, and beside each the session's typed texts that
    // the ANSI set cannot hold (both owned by the frame's settings).
    struct Histories {
        std::vector<std::string>* search = nullptr;
        std::vector<std::string>* replace = nullptr;
        std::vector<std::string>* searchSession = nullptr;
        std::vector<std::string>* replaceSession = nullptr;
    };
    // replace: the replace dialog. hexEditor: the active window is a hex
    // editor (the hex-string box is shown, and in the replace dialog the
    // regular-expression box is hidden). Texts are ANSI bytes throughout.
    SearchDialog(QWidget* owner, SearchOptions& options, Histories histories, bool replace,
                 bool hexEditor);

    // Check box by its number (245 to 253), for tests.
    QCheckBox* Box(int id) const;
    HistoryField* SearchCombo() const { return searchCombo; }
    HistoryField* ReplaceCombo() const { return replaceCombo; }

    void accept() override;

private:
    void UpdateEnabled();

    SearchOptions& options;
    Histories histories;
    bool replace;
    bool hexEditor;
    HistoryField* searchCombo = nullptr;
    HistoryField* replaceCombo = nullptr;
    QCheckBox* boxes[9] = {};
};

// Bytes of the ANSI set <-> the text a widget shows.
QString AnsiToQString(const std::string& bytes);
std::string QStringToAnsi(const QString& text);

} // namespace tarquel
