/*
 * Lets the user choose a window font, either in Qt's font dialog with limits on size and pitch or
 * in a small dialog for DOS mode. The program keeps fonts as FontDescription with a height in
 * pixels, while Qt's dialog works in points, so FontOf converts on the way in and DescriptionOf on
 * the way out. ChooseFontFor and ChooseDosFontFor run the dialogs modally and return nullopt on
 * cancel. Both take care that what the user leaves alone comes back exactly as it was, since the
 * conversions round.
 */
#include "dialogs/qt/FontChooser.h"

#include "base/MessageService.h"
#include "dialogs/qt/HelpDialog.h"
#include "dialogs/qt/ReworkDialogParts.h"
#include "platform/WindowActivation.h"
#include "text/qt/ScreenFont.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QScreen>
#include <QStringListModel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tarquel {

namespace {

constexpr int FaceNameLimit = 31;
constexpr int FontDialogTopic = 161; // "Schrift wählen"
// A DOS-mode height is kept by the settings only strictly between 8 and 40.
constexpr int DosMinPixels = 9;
constexpr int DosMaxPixels = 39;
constexpr uint8_t FixedPitchModern = 0x31;
constexpr uint8_t VariablePitchSwiss = 0x22;

// Both directions of the pixel and point conversion use this one value, so that they undo each
// other. Without a screen, or with a useless value from it, 96 is taken.
double Dpi() {
    QScreen* screen = QGuiApplication::primaryScreen();
    double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return dpi > 0 ? dpi : 96.0;
}

int PixelsOf(const QFont& font) {
    if (font.pixelSize() > 0) return font.pixelSize();
    // pixelSize() is -1 for a font set in points, which is then converted: 12 points at 96 dpi are
    // 12 * 96 / 72 = 16 pixels. The result is at least 1.
    return std::max(1, static_cast<int>(std::lround(font.pointSizeF() * Dpi() / 72.0)));
}

QString Note(const char* text) {
    return QString::fromUtf8(text);
}

// The face's own name of its style with that slant and weight, or the
// nearest weight of that slant; empty when the face has no styles. An
// oblique style counts as slanted like an italic one (the database's
// italic() is false for "Oblique", which would otherwise pass for the
// upright style).
QString StyleNamed(const QString& family, bool slanted, int weight) {
    // Stays empty also when the face has styles but none with the wanted slant, so callers must
    // check for it.
    QString best;
    int distance = 0;
    for (const QString& style : QFontDatabase::styles(family)) {
        if ((QFontDatabase::font(family, style, 12).style() != QFont::StyleNormal) != slanted)
            continue;
        int d = std::abs(QFontDatabase::weight(family, style) - weight);
        // Only a strictly smaller distance replaces the best: for weight 600 and the styles 500
        // and 700, the one listed first wins.
        if (best.isEmpty() || d < distance) {
            best = style;
            distance = d;
        }
    }
    return best;
}

} // namespace

FontDescription DescriptionOf(const QFont& font) {
    FontDescription d;
    // The height is stored negative, so 16 pixels become -16; readers take the absolute value.
    d.height = static_cast<int16_t>(-PixelsOf(font));
    d.weight = static_cast<int16_t>(std::clamp(static_cast<int>(font.weight()), 100, 900));
    d.italic = font.italic() ? 1 : 0;
    d.underline = font.underline() ? 1 : 0;
    d.strikeOut = font.strikeOut() ? 1 : 0;
    d.charSet = 0;
    d.outPrecision = 3;
    d.clipPrecision = 2;
    d.quality = 1;
    // QFontInfo describes the font really used for drawing, which may be a substitute for the
    // family asked for.
    d.pitchAndFamily = QFontInfo(font).fixedPitch() ? FixedPitchModern : VariablePitchSwiss;
    std::string face = font.family().toStdString();
    if (face.size() > FaceNameLimit) face.resize(FaceNameLimit);
    d.faceName = face;
    return d;
}

QFont FontOf(const FontDescription& description) {
    QFont font = ScreenFont::FromDescription(description)->Font();
    // The dialog works in points, and selects a style by the face's own name
    // for it ("Book", "Oblique", ...), so the matching one is named.
    int pixels = font.pixelSize();
    // 16 pixels at 96 dpi become 12 points. Setting the point size also clears the pixel size, so
    // PixelsOf later converts back from points.
    if (pixels > 0) font.setPointSizeF(pixels * 72.0 / Dpi());
    // The face's own name of the style shown ("Book") comes first.
    QFontInfo shown(font);
    QString family = shown.family();
    QString match;
    // The shown style counts only if its slant and weight are those asked for; a substitute font
    // could differ, and then the nearest style is looked up.
    if (QFontDatabase::styles(family).contains(shown.styleName()) &&
        shown.italic() == font.italic() && shown.weight() == font.weight())
        match = shown.styleName();
    else
        match = StyleNamed(family, font.italic(), font.weight());
    // The style name belongs to the resolved family, so both are set together. Without a match the
    // font keeps its family and gets no style name.
    if (!match.isEmpty()) {
        font.setFamily(family);
        font.setStyleName(match);
    }
    return font;
}

namespace {

// Whether the dialog's font is the one it started with: family, size and
// style as the user sees them.
bool SameChoice(const QFont& a, const QFont& b) {
    // Sizes less than half a point apart count as equal, as the way through whole pixels shifts
    // them a little: 10 points at 96 dpi are stored as 13 pixels and come back as 9.75 points.
    return a.family().compare(b.family(), Qt::CaseInsensitive) == 0 &&
           std::abs(a.pointSizeF() - b.pointSizeF()) < 0.5 && a.italic() == b.italic() &&
           a.weight() == b.weight() && a.underline() == b.underline() &&
           a.strikeOut() == b.strikeOut();
}

} // namespace

LimitedFontDialog::LimitedFontDialog(QWidget* owner, const QFont& initial, int minPoints,
                                     int maxPoints, bool proportionalAllowed, const QString& note)
    : QFontDialog(owner), minPoints(minPoints), maxPoints(maxPoints) {
    setObjectName("fontDialog");
    setWindowTitle(ProductCaption("Schrift auswählen"));
    // Qt's own widgets are needed: the code below searches the dialog for its list views and adds
    // to its grid layout, which a native dialog would not have.
    FontDialogOptions options = DontUseNativeDialog;
    if (!proportionalAllowed) options |= MonospacedFonts;
    setOptions(options);
    setCurrentFont(initial);
    AddHelpKey(this, HelpSource::FileDialog, FontDialogTopic);
    // The size list offers only the sizes the window takes; the dialog
    // fills it anew for every face and style.
    for (QListView* list : findChildren<QListView*>()) {
        auto* sizes = qobject_cast<QStringListModel*>(list->model());
        if (!sizes) continue;
        auto limit = [this, list, sizes] {
            const QStringList rows = sizes->stringList();
            for (int row = 0; row < rows.size(); ++row) {
                bool number = false;
                double points = rows[row].toDouble(&number);
                // Rows that are not numbers, such as face or style names, stay visible, so it does
                // no harm that other lists pass through here too. The limits themselves are
                // allowed.
                list->setRowHidden(row, number &&
                                            (points < this->minPoints || points > this->maxPoints));
            }
        };
        // Qt refills a list by resetting its model, after which the hidden rows must be worked out
        // anew. The direct call below covers the rows already there.
        connect(sizes, &QAbstractItemModel::modelReset, list, limit);
        limit();
    }
    // Another face keeps the slant and weight chosen so far: the dialog
    // itself would take the first style of a face's list ("Oblique").
    shownFamily = initial.family();
    slanted = initial.italic();
    weight = initial.weight();
    // Connected after setCurrentFont(initial), so the first font is not taken for a change by the
    // user. A change within the same face is the user's own choice of style and is remembered; a
    // change of face looks for the remembered style in the new one.
    connect(this, &QFontDialog::currentFontChanged, this, [this](const QFont& font) {
        if (font.family() == shownFamily) {
            slanted = font.italic();
            weight = font.weight();
            return;
        }
        // Must be set before the style is corrected: the correction raises this signal again,
        // which then takes the branch above and ends there.
        shownFamily = font.family();
        QString style = StyleNamed(font.family(), slanted, weight);
        // Nothing to correct. The remembered slant and weight stay, so after a face without
        // italics the next one can be italic again.
        if (style.isEmpty() || style == font.styleName()) return;
        QFont kept = font;
        kept.setStyleName(style);
        // Put off until the event loop runs again, because the dialog is still in the middle of
        // its own change when it sends the signal. The font is captured by value, as the reference
        // is gone by then.
        QTimer::singleShot(0, this, [this, kept] { setCurrentFont(kept); });
    });
    if (!note.isEmpty()) {
        if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
            auto* label = new QLabel(note, this);
            label->setObjectName("note");
            label->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
            label->setWordWrap(true);
            // rowCount() is the first free row, so the note stands below everything else over the
            // full width.
            grid->addWidget(label, grid->rowCount(), 0, 1, grid->columnCount());
        }
    }
}

// Checks the choice only for Ok; returning without the base call keeps the dialog open for a
// correction. Cancelling goes straight through.
void LimitedFontDialog::done(int result) {
    if (result == Accepted) {
        double points = currentFont().pointSizeF();
        bool known = QFontDatabase::families().contains(currentFont().family());
        if (!known) {
            Messages().Beep();
            return;
        }
        // Hiding rows in the list is not enough, since a size can also be typed. With the limits 4
        // and 48, 48 passes and 48.5 is refused.
        if (points < minPoints || points > maxPoints) {
            Messages().Show(ProductCaption("Schrift wählen").toStdString(),
                            "Die Schriftgröße muss zwischen " + std::to_string(minPoints) +
                                " und " + std::to_string(maxPoints) + " Punkt liegen.",
                            MessageIcon::Exclamation, MessageButtons::Ok);
            return;
        }
    }
    QFontDialog::done(result);
}

void LimitedFontDialog::hideEvent(QHideEvent* event) {
    QFontDialog::hideEvent(event);
    ReturnActivation(parentWidget());
}

void DosFontDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    ReturnActivation(parentWidget());
}

DosFontDialog::DosFontDialog(QWidget* owner, const FontDescription& current)
    : QDialog(owner), description(current) {
    setObjectName("dosFontDialog");
    AddHelpKey(this, HelpSource::FileDialog, FontDialogTopic);
    setWindowTitle(ProductCaption("Schrift auswählen"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    height = new QComboBox(this);
    height->setObjectName("height");
    // A size the font is not drawn in would show no change: only those it is.
    const int shown = ScreenFont::DosPixelsFor(
        std::clamp<int>(std::abs(current.height), DosMinPixels, DosMaxPixels));
    // Several heights can be drawn at the same size; findData keeps each drawn size to one entry.
    // Sizes above DosMaxPixels are left out because the settings would not keep them.
    for (int pixels = DosMinPixels; pixels <= DosMaxPixels; ++pixels) {
        int drawn = ScreenFont::DosPixelsFor(pixels);
        if (drawn > DosMaxPixels || height->findData(drawn) >= 0) continue;
        height->addItem(QString::number(drawn), drawn);
    }
    // Makes sure the current size is in the list, so that initialHeight is a real index and not
    // -1.
    if (height->findData(shown) < 0) height->addItem(QString::number(shown), shown);
    initialHeight = height->findData(shown);
    height->setCurrentIndex(initialHeight);
    style = new QComboBox(this);
    style->setObjectName("style");
    for (const char* s : {"Standard", "Kursiv", "Fett", "Fett Kursiv"})
        style->addItem(QString::fromUtf8(s));
    // The index is made of two bits, 1 for italic and 2 for bold, so bold italic is 3. The order
    // of the four texts above must match this.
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

FontDescription DosFontDialog::Result() const {
    FontDescription d = description;
    // Only a changed selection is written. A height of -60 is shown as the size drawn for 39, yet
    // returned as -60 when the user leaves it alone.
    if (height->currentIndex() != initialHeight)
        d.height = static_cast<int16_t>(-height->currentData().toInt());
    const int initialStyle = (description.italic ? 1 : 0) + (description.weight >= 700 ? 2 : 0);
    // A weight of 300 shows as "Standard" and survives Ok; once another style is picked, the
    // weight becomes exactly 400 or 700.
    if (style->currentIndex() != initialStyle) {
        d.italic = (style->currentIndex() & 1) ? 1 : 0;
        d.weight = (style->currentIndex() & 2) ? 700 : 400;
    }
    return d;
}

std::optional<FontDescription> ChooseFontFor(QWidget* owner, const FontDescription& current,
                                             bool textWindow, bool proportionalAllowed) {
    // Windows other than text windows are limited to fixed-pitch fonts, whatever the caller passes
    // for proportionalAllowed.
    bool proportional = textWindow && proportionalAllowed;
    QString note;
    if (textWindow) {
        note = proportional
                   ? Note("Proportionalschriften ausblenden: Optionen / Programm-Einstellungen")
                   : Note("Proportionalschriften einblenden: Optionen / Programm-Einstellungen");
    }
    const QFont initial = FontOf(current);
    // Text windows take 4 to 48 points, the others 8 to 24.
    LimitedFontDialog dialog(owner, initial, textWindow ? 4 : 8, textWindow ? 48 : 24, proportional,
                             note);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // Ok without a change keeps the window's font exactly as it was.
    if (SameChoice(dialog.currentFont(), initial)) return current;
    return DescriptionOf(dialog.currentFont());
}

std::optional<FontDescription> ChooseDosFontFor(QWidget* owner, const FontDescription& current) {
    DosFontDialog dialog(owner, current);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // No comparison is needed here, as Result() starts from the given description and replaces
    // only what was changed.
    return dialog.Result();
}

} // namespace tarquel
