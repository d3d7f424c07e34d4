/*
 * Makes German the default locale and installs Qt's own German texts for as long as the object
 * lives.
 */
#include "frame/qt/GermanQtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace tarquel {

GermanQtTexts::GermanQtTexts() {
    const QLocale german(QLocale::German, QLocale::Germany);
    QLocale::setDefault(german);
    if (translator.load(german, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installed = QCoreApplication::installTranslator(&translator);
}

GermanQtTexts::~GermanQtTexts() {
    // Removed only if loading and installing both succeeded.
    if (installed) QCoreApplication::removeTranslator(&translator);
}

} // namespace tarquel
