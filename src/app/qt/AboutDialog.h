// "Info ...": the program's icon, its description, version and copyright.
#pragma once

#include "dialogs/qt/AppDialog.h"

namespace tarquel {

class AboutDialog : public AppDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* owner);
};

} // namespace tarquel
