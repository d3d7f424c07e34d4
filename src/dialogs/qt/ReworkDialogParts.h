// Pieces the "Formatieren", "Konvertieren" and "Sortieren" dialogs share.
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace tarquel {

// The dialog's caption: the product name, ": " and title.
QString ProductCaption(const char* title);
// The warning text of a dialog whose operation cannot always be undone, in
// the variable-width font.
QLabel* WarningLabel(QWidget* parent, const char* text);

} // namespace tarquel
