// The editable field with a drop-down history that every dialog uses for
// texts typed before (search and replacement texts, go-to targets, the
// global search's text and file specifications, folders).
//
// What the user types is the field's text, letter for letter: there is no
// completer (Qt's default one writes the rest of an old entry into the field,
// ignoring case), and neither Return nor leaving the field swaps the typed
// text for a history entry that matches it without regard to case, as a
// plain editable QComboBox does. The history is offered only in the
// drop-down list (and by the arrow keys); picking an entry there is the one
// way it replaces the text. Return is left to the dialog, so one Return
// presses its default button.
#pragma once

#include <QComboBox>
#include <QStringList>

namespace tarquel {

class HistoryField : public QComboBox {
    Q_OBJECT
public:
    // maxLength limits what can be typed (0 = Qt's default limit).
    explicit HistoryField(QWidget* parent, int maxLength = 0);

    // Replaces the entries of the drop-down list (newest first); the text
    // stays as it is.
    void SetHistory(const QStringList& entries);
    // Puts text into the field, wholly selected, so that typing replaces it.
    void Propose(const QString& text);
    // The text in the field, as typed.
    QString Text() const;
};

} // namespace tarquel
