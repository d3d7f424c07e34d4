// Pieces the program's own dialogs share ("Formatieren", "Konvertieren",
// "Sortieren", "Programm-Einstellungen", the font dialogs).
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
