// Qt's own texts (standard buttons, the file dialog, context menus) in German,
// and the German locale for what Qt formats by itself (file type names, number
// fields), whatever the user's locale says: the program speaks German
// throughout. Made once by a program's main after its QApplication, and kept
// for the program's life. Without Qt's German translation installed, Qt's own
// texts stay English and everything else works.
#pragma once

#include <QTranslator>

namespace tarquel {

class GermanQtTexts {
public:
    GermanQtTexts();
    ~GermanQtTexts();
    GermanQtTexts(const GermanQtTexts&) = delete;
    GermanQtTexts& operator=(const GermanQtTexts&) = delete;

private:
    QTranslator translator;
    bool installed = false;
};

} // namespace tarquel
