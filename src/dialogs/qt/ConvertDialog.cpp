/*
 * Builds the conversion dialog and reports the choice; the conversion itself is left to the
 * caller. The window's charset and the marked-lines flag decide in the constructor which buttons
 * start checked and which directions are enabled. After that the radio buttons hold the whole
 * state, and the query methods read it straight from them.
 */
#include "dialogs/qt/ConvertDialog.h"

#include "dialogs/qt/ReworkDialogParts.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarquel {

ConvertDialog::ConvertDialog(QWidget* owner, bool markedLines, Charset windowCharset)
    : HelpDialog(owner, 0, DialogHelpNumber) {
    setObjectName("convertDialog");
    setWindowTitle(ProductCaption("Konvertieren"));
    auto* explanation = new QLabel(
        QString::fromUtf8("Konvertiert die aktuelle Datei oder den markierten Bereich vom "
                          "ASCII-Zeichensatz (DOS) in den ANSI-Zeichensatz (Windows) oder "
                          "umgekehrt. "),
        this);
    explanation->setWordWrap(true);

    // Radio buttons exclude each other within one parent, so each group box keeps its own choice,
    // and direction and range stay independent.
    auto* directionGroup = new QGroupBox(QString::fromUtf8("Richtung:"), this);
    auto* toWindows = new QRadioButton(QString::fromUtf8("&DOS -> Windows"), directionGroup);
    toWindows->setObjectName("toWindows");
    toDos = new QRadioButton(QString::fromUtf8("&Windows -> DOS"), directionGroup);
    toDos->setObjectName("toDos");
    auto* directionLayout = new QVBoxLayout(directionGroup);
    directionLayout->addWidget(toWindows);
    directionLayout->addWidget(toDos);
    // The order is tied to Direction: index i stands for code i + 2, so "UTF-8 -> Windows" at
    // index 2 is code 4.
    const char* utf8Texts[4] = {"Windows -> &UTF-8", "DOS -> U&TF-8", "UTF-8 -> Wi&ndows",
                                "UTF-8 -> D&OS"};
    for (int i = 0; i < 4; ++i) {
        utf8Directions[i] = new QRadioButton(QString::fromUtf8(utf8Texts[i]), directionGroup);
        utf8Directions[i]->setObjectName(QString("utf8Direction%1").arg(i + 2));
        directionLayout->addWidget(utf8Directions[i]);
    }
    // The byte tables of DOS <-> Windows would break a UTF-8 window's text,
    // and its text is UTF-8 already: only the directions from UTF-8 apply.
    const bool utf8Window = windowCharset == Charset::Utf8;
    (utf8Window ? utf8Directions[2] : toWindows)->setChecked(true);
    // Indexes 2 and 3, the directions from UTF-8, are left out here and so stay enabled in every
    // window.
    for (QRadioButton* button : {toWindows, toDos, utf8Directions[0], utf8Directions[1]})
        button->setEnabled(!utf8Window);

    auto* rangeGroup = new QGroupBox(QString::fromUtf8("Bereich:"), this);
    marked = new QRadioButton(QString::fromUtf8("&markierte Zeilen"), rangeGroup);
    marked->setObjectName("markedLines");
    auto* wholeFile = new QRadioButton(QString::fromUtf8("ges&amte Datei"), rangeGroup);
    wholeFile->setObjectName("wholeFile");
    // A conversion from or to UTF-8 takes the whole file.
    (markedLines && !utf8Window ? marked : wholeFile)->setChecked(true);
    auto* rangeLayout = new QVBoxLayout(rangeGroup);
    rangeLayout->addWidget(marked);
    rangeLayout->addWidget(wholeFile);

    auto* top = new QVBoxLayout(this);
    top->addWidget(explanation);
    top->addWidget(directionGroup);
    top->addWidget(rangeGroup);
    top->addWidget(WarningLabel(this, "ACHTUNG:\nFalsche Konvertierungsrichtung führt zu "
                                      "Datenverlust!\nOperation kann nicht rückgängig gemacht "
                                      "werden!"));
    top->addWidget(MakeButtonBox("Ok", "Abbruch"));
}

// True for "Windows -> DOS" alone; "UTF-8 -> DOS" gives false, so telling all six directions apart
// takes Direction.
bool ConvertDialog::ToDos() const {
    return toDos->isChecked();
}

int ConvertDialog::Direction() const {
    for (int i = 0; i < 4; ++i)
        if (utf8Directions[i]->isChecked()) return i + 2;
    return toDos->isChecked() ? 1 : 0;
}

bool ConvertDialog::MarkedLines() const {
    return marked->isChecked();
}

} // namespace tarquel
