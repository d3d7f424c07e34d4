/*
 * Lets the user pick a font and converts between the settings' FontDescription and Qt's QFont.
 * ChooseFontFor turns the current description into a QFont with FontOf, runs LimitedFontDialog and
 * turns the pick back with DescriptionOf. ChooseDosFontFor hands the description to DosFontDialog,
 * which changes only height, italic and weight. Both return an empty optional on cancel, so a
 * caller keeps the old font then. Both conversions use the resolution from Dpi, so a size survives
 * the way there and back up to rounding.
 */
#include "dialogs/qt/FontChooser.h"

#include "base/MessageService.h"
#include "dialogs/qt/ReworkDialogParts.h"
#include "text/qt/ScreenFont.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tarquel {

namespace {

// Counted in bytes of the UTF-8 name, since DescriptionOf applies it to a std::string.
constexpr int FaceNameLimit = 31;
// A DOS-mode height is kept by the settings only strictly between 8 and 40.
constexpr int DosMinPixels = 9;
constexpr int DosMaxPixels = 39;
constexpr uint8_t FixedPitchModern = 0x31;
constexpr uint8_t VariablePitchSwiss = 0x22;

// Falls back to 96 without a primary screen or with a resolution that is not positive, so FontOf
// can divide by the result.
double Dpi() {
    QScreen* screen = QGuiApplication::primaryScreen();
    double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return dpi > 0 ? dpi : 96.0;
}

// A QFont set in points reports a pixel size of -1, so the height is then worked out from the
// points: 12 points at 96 dpi give 12 * 96 / 72 = 16 pixels. The result is at least 1.
int PixelsOf(const QFont& font) {
    if (font.pixelSize() > 0) return font.pixelSize();
    return std::max(1, static_cast<int>(std::lround(font.pointSizeF() * Dpi() / 72.0)));
}

QString Note(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

// The height is stored negative as the settings' mark for a pixel height, so 16 pixels become -16.
// The weight is held within 100 to 900.
FontDescription DescriptionOf(const QFont& font) {
    FontDescription d;
    d.height = static_cast<int16_t>(-PixelsOf(font));
    d.weight = static_cast<int16_t>(std::clamp(static_cast<int>(font.weight()), 100, 900));
    d.italic = font.italic() ? 1 : 0;
    d.underline = font.underline() ? 1 : 0;
    d.strikeOut = font.strikeOut() ? 1 : 0;
    d.charSet = 0;
    d.outPrecision = 3;
    d.clipPrecision = 2;
    d.quality = 1;
    // QFontInfo tells the pitch of the font Qt really uses, which can differ from the one the
    // QFont asks for.
    d.pitchAndFamily = QFontInfo(font).fixedPitch() ? FixedPitchModern : VariablePitchSwiss;
    std::string face = font.family().toStdString();
    if (face.size() > FaceNameLimit) face.resize(FaceNameLimit);
    d.faceName = face;
    return d;
}

// The reverse of DescriptionOf, prepared for the font dialog: size in points, and family and style
// named as the font database knows them.
QFont FontOf(const FontDescription& description) {
    QFont font = ScreenFont::FromDescription(description)->Font();
    // The dialog works in points, and selects a style by the face's own name
    // for it ("Book", "Oblique", ...), so the matching one is named.
    int pixels = font.pixelSize();
    // 16 pixels at 96 dpi give 12 points; the limits in LimitedFontDialog::done are compared with
    // this unit.
    if (pixels > 0) font.setPointSizeF(pixels * 72.0 / Dpi());
    QString family = QFontInfo(font).family();
    for (const QString& style : QFontDatabase::styles(family)) {
        // The first style with the same slant and weight wins. Without a match the font keeps its
        // family and gets no style name.
        if (QFontDatabase::italic(family, style) == font.italic() &&
            QFontDatabase::weight(family, style) == font.weight()) {
            font.setFamily(family);
            font.setStyleName(style);
            break;
        }
    }
    return font;
}

LimitedFontDialog::LimitedFontDialog(QWidget* owner, const QFont& initial, int minPoints,
                                     int maxPoints, bool proportionalAllowed, const QString& note)
    : QFontDialog(owner), minPoints(minPoints), maxPoints(maxPoints) {
    setObjectName("fontDialog");
    setWindowTitle(ProductCaption("Schrift auswählen"));
    // Qt's own dialog is needed because the note below is put into its grid layout, which a native
    // dialog does not offer.
    FontDialogOptions options = DontUseNativeDialog;
    if (!proportionalAllowed) options |= MonospacedFonts;
    setOptions(options);
    setCurrentFont(initial);
    if (!note.isEmpty()) {
        // The note takes a new last row across the full width. If the layout is not a grid, the
        // dialog simply appears without it.
        if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
            auto* label = new QLabel(note, this);
            label->setObjectName("note");
            label->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
            label->setWordWrap(true);
            grid->addWidget(label, grid->rowCount(), 0, 1, grid->columnCount());
        }
    }
}

// Accepting and rejecting both end here, so one check covers each way of accepting. A refused
// choice returns before the base class is called, which leaves the dialog open; cancelling is
// never checked.
void LimitedFontDialog::done(int result) {
    if (result == Accepted) {
        double points = currentFont().pointSizeF();
        bool known = QFontDatabase::families().contains(currentFont().family());
        if (!known || points < minPoints || points > maxPoints) {
            Messages().Beep();
            return;
        }
    }
    QFontDialog::done(result);
}

DosFontDialog::DosFontDialog(QWidget* owner, const FontDescription& current)
    : QDialog(owner), description(current) {
    setObjectName("dosFontDialog");
    setWindowTitle(ProductCaption("Schrift auswählen"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    height = new QSpinBox(this);
    height->setObjectName("height");
    height->setRange(DosMinPixels, DosMaxPixels);
    // The stored height is negative, so its absolute value is shown: -16 appears as 16, and -50 is
    // held at 39.
    height->setValue(std::clamp<int>(std::abs(current.height), DosMinPixels, DosMaxPixels));
    style = new QComboBox(this);
    style->setObjectName("style");
    for (const char* s : {"Standard", "Kursiv", "Fett", "Fett Kursiv"})
        style->addItem(QString::fromUtf8(s));
    // The index is built from two bits, 1 for italic and 2 for bold, so the order of the entries
    // above must stay: italic with weight 700 gives 3, "Fett Kursiv".
    style->setCurrentIndex((current.italic ? 1 : 0) + (current.weight >= 700 ? 2 : 0));
    auto* note = new QLabel(Note("\nIm DOS-Modus wird nur die eingestellte Schriftart "
                                 "verwendet.\n\nSchriftgröße und -stil können geändert werden."),
                            this);
    note->setObjectName("note");
    note->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8("Schrift&größe (Pixel):"), height);
    form->addRow(QString::fromUtf8("Schrift&stil:"), style);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QString::fromUtf8("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromUtf8("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addWidget(note);
    top->addWidget(buttons);
}

// Starts from the description passed in, so the face name and the other fields stay as they were.
// The weight becomes 400 or 700: a font of weight 600 is shown as not bold and comes back as 400.
FontDescription DosFontDialog::Result() const {
    FontDescription d = description;
    d.height = static_cast<int16_t>(-height->value());
    d.italic = (style->currentIndex() & 1) ? 1 : 0;
    d.weight = (style->currentIndex() & 2) ? 700 : 400;
    return d;
}

std::optional<FontDescription> ChooseFontFor(QWidget* owner, const FontDescription& current,
                                             bool textWindow, bool proportionalAllowed) {
    // Outside a text window proportional fonts stay hidden whatever proportionalAllowed says, and
    // no note is shown.
    bool proportional = textWindow && proportionalAllowed;
    QString note;
    if (textWindow) {
        note = proportional
                   ? Note("Proportionalschriften ausblenden: Optionen / Programm-Einstellungen")
                   : Note("Proportionalschriften einblenden: Optionen / Programm-Einstellungen");
    }
    LimitedFontDialog dialog(owner, FontOf(current), textWindow ? 4 : 8, textWindow ? 48 : 24,
                             proportional, note);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return DescriptionOf(dialog.currentFont());
}

std::optional<FontDescription> ChooseDosFontFor(QWidget* owner, const FontDescription& current) {
    DosFontDialog dialog(owner, current);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Result();
}

} // namespace tarquel
