// "Konvertieren" (411): DOS -> Windows or Windows -> DOS, over the marked
// lines or the whole file.
#pragma once

#include "base/Charset.h"
#include "dialogs/qt/HelpDialog.h"

class QRadioButton;

namespace tarquel {

class ConvertDialog : public HelpDialog {
    Q_OBJECT
public:
    static constexpr int DialogHelpNumber = 1033;

    // The direction preselected is one that applies to a window of that
    // set: "UTF-8 -> Windows" in a UTF-8 window (where only the directions
    // from UTF-8 can be chosen), else "DOS -> Windows".
    ConvertDialog(QWidget* owner, bool markedLines, Charset windowCharset = Charset::Ansi);
    bool ToDos() const;
    // 0 DOS -> Windows, 1 Windows -> DOS, 2 Windows -> UTF-8, 3 DOS -> UTF-8,
    // 4 UTF-8 -> Windows, 5 UTF-8 -> DOS.
    int Direction() const;
    bool MarkedLines() const;

private:
    QRadioButton* toDos = nullptr;
    QRadioButton* utf8Directions[4] = {};
    QRadioButton* marked = nullptr;
};

} // namespace tarquel
