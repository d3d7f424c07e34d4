// "Konvertieren" (411): DOS -> Windows or Windows -> DOS, over the marked
// lines or the whole file.
#pragma once

#include "dialogs/qt/HelpDialog.h"

class QRadioButton;

namespace tarquel {

class ConvertDialog : public HelpDialog {
    Q_OBJECT
public:
    static constexpr int kHelpNumber = 1033;

    // The direction "DOS -> Windows" is preselected every time.
    ConvertDialog(QWidget* owner, bool markedLines);
    bool ToDos() const;
    bool MarkedLines() const;

private:
    QRadioButton* toDos = nullptr;
    QRadioButton* marked = nullptr;
};

} // namespace tarquel
