// The font choice of "Schrift wählen": the font dialog limited to the sizes
// and pitches a window kind allows, and for DOS mode a dialog for the size
// and style of the one DOS face. Fonts come and go as the settings keep them
// (FontDescription: negative height = pixel height).
#pragma once

#include "settings/FontDescription.h"

#include <QDialog>
#include <QFontDialog>

#include <optional>

class QComboBox;

namespace tarquel {

// The font dialog with its limits: point sizes minPoints..maxPoints, fixed
// pitch only unless proportional fonts are allowed, and an existing font.
// A size outside the limits is refused with a message that names them, and
// the dialog stays open. note: the line shown below the lists (none when
// empty).
class LimitedFontDialog : public QFontDialog {
    Q_OBJECT
public:
    LimitedFontDialog(QWidget* owner, const QFont& initial, int minPoints, int maxPoints,
                      bool proportionalAllowed, const QString& note);

    void done(int result) override;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    int minPoints;
    int maxPoints;
    QString shownFamily; // the face whose style the user may have picked
    bool slanted = false;
    int weight = 400;
};

// The dialog of a DOS-mode window: size and style only, with the note that
// DOS mode uses the set face. It offers only the sizes the DOS font is drawn
// in (ScreenFont::DosPixelsFor), and Ok without a change keeps the font.
class DosFontDialog : public QDialog {
    Q_OBJECT
public:
    DosFontDialog(QWidget* owner, const FontDescription& current);
    FontDescription Result() const;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    FontDescription description;
    QComboBox* height = nullptr;
    int initialHeight = 0; // the entry of the current font
    QComboBox* style = nullptr;
};

// Runs the font dialog for a window kind (text editor: 4..48 points and the
// note about proportional fonts; others: 8..24 points, fixed pitch only).
std::optional<FontDescription> ChooseFontFor(QWidget* owner, const FontDescription& current,
                                             bool textWindow, bool proportionalAllowed);
std::optional<FontDescription> ChooseDosFontFor(QWidget* owner, const FontDescription& current);

// The settings' form of a font and back (pixel heights through the screen's
// resolution).
FontDescription DescriptionOf(const QFont& font);
QFont FontOf(const FontDescription& description);

} // namespace tarquel
