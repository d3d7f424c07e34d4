// "Programm starten": shows the program's file name and lets the user edit
// the arguments for this one start.
#pragma once

#include "dialogs/qt/AppDialog.h"

#include <optional>
#include <string>

class QLineEdit;

namespace tarquel {

class ArgumentDialog : public AppDialog {
    Q_OBJECT
public:
    ArgumentDialog(QWidget* owner, const std::string& program, const std::string& arguments);
    std::string Arguments() const;

private:
    QLineEdit* edit;
};

// The edited arguments, or nothing when the user cancelled.
std::optional<std::string> AskProgramArguments(QWidget* owner, const std::string& program,
                                               const std::string& arguments);

} // namespace tarquel
