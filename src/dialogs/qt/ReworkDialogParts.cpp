/*
 * Builds the caption and the word-wrapped warning label for the dialogs; the label belongs to the
 * parent passed in, which deletes it.
 */
#include "dialogs/qt/ReworkDialogParts.h"

#include "base/StringTable.h"

#include <QFontDatabase>
#include <QLabel>

namespace tarquel {

QString ProductCaption(const char* title) {
    return QString::fromStdString(Caption(title));
}

QLabel* WarningLabel(QWidget* parent, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName("warning");
    label->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    label->setWordWrap(true);
    return label;
}

} // namespace tarquel
