#include "text/qt/ScreenFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace tarquel {

namespace {

constexpr const char* FixedFace = "DejaVu Sans Mono";
constexpr const char* DosFace = "Px IBM VGA8";
constexpr int SystemFixedPixels = 13; // a cell of about 8 x 16 pixels

bool SameFace(const std::string& a, const char* b) {
    return QString::fromStdString(a).compare(b, Qt::CaseInsensitive) == 0;
}

// A logical font height: negative = pixel height of the characters,
// positive = height of the cell (characters plus internal leading).
int PixelSizeOf(int height, int fallback) {
    if (height < 0) return std::max(6, -height);
    if (height > 0) return std::max(6, static_cast<int>(std::lround(height * 0.85)));
    return fallback;
}

QFont Typewriter(const QString& face, int pixels) {
    QFont font(face);
    font.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
    font.setFixedPitch(true);
    font.setPixelSize(pixels);
    font.setKerning(false);
    return font;
}

bool Installed(const QString& face) {
    return QFontDatabase::families().contains(face, Qt::CaseInsensitive);
}

bool DosFaceInstalled() {
    static const bool installed = Installed(DosFace);
    return installed;
}

} // namespace

ScreenFont::ScreenFont(const QFont& f) : font(f), metrics(f) {
    averageWidth = std::max(1, metrics.averageCharWidth());
    lineHeight = std::max(1, metrics.height() + metrics.leading());
    ascent = metrics.ascent();
    fixedPitch = QFontInfo(font).fixedPitch();
    for (int c = 0; c < 256; ++c) latinAdvances[c] = metrics.horizontalAdvance(QChar(c));
    // Fixed-pitch fonts give every character the cell width, so that the
    // grid of columns holds whatever the font's own rounding is.
    if (fixedPitch) {
        averageWidth = std::max(1, metrics.horizontalAdvance(QLatin1Char('x')));
        for (int& a : latinAdvances) a = averageWidth;
    }
}

int ScreenFont::Advance(char16_t ch) const {
    if (ch < 256) return latinAdvances[ch];
    if (fixedPitch) return averageWidth;
    return metrics.horizontalAdvance(QChar(ch));
}

int ScreenFont::TextWidth(std::u16string_view text) const {
    int width = 0;
    for (char16_t ch : text) width += Advance(ch);
    return width;
}

std::shared_ptr<const ScreenFont> ScreenFont::SystemFixed() {
    return std::make_shared<ScreenFont>(Typewriter(FixedFace, SystemFixedPixels));
}

std::shared_ptr<const ScreenFont> ScreenFont::Dos(int pixelHeight, bool bold, bool italic) {
    QFont font;
    if (DosFaceInstalled()) {
        font = Typewriter(DosFace, DosPixelsFor(pixelHeight));
        font.setHintingPreference(QFont::PreferFullHinting);
    } else {
        font = Typewriter(FixedFace, DosPixelsFor(pixelHeight));
    }
    font.setBold(bold);
    font.setItalic(italic);
    return std::make_shared<ScreenFont>(font);
}

int ScreenFont::DosPixelsFor(int pixelHeight) {
    // The face is drawn from 8 x 16 pixel cells; whole multiples stay sharp.
    if (DosFaceInstalled()) return std::max(16, (pixelHeight + 8) / 16 * 16);
    return std::max(6, pixelHeight);
}

std::shared_ptr<const ScreenFont> ScreenFont::FromDescription(const FontDescription& d) {
    bool dosFace = SameFace(d.faceName, "MS LineDraw") || SameFace(d.faceName, "Terminal") ||
                   SameFace(d.faceName, DosFace) || (d.charSet == 255 && d.faceName.empty());
    if (dosFace) return Dos(PixelSizeOf(d.height, 16), d.weight >= 700, d.italic != 0);
    QString face = QString::fromStdString(d.faceName);
    // The style hint alone does not stop font matching from handing out a
    // proportional face for a missing one, so missing faces are replaced here.
    if (face.isEmpty() || SameFace(d.faceName, "Fixedsys") || SameFace(d.faceName, "System") ||
        !Installed(face))
        face = FixedFace;
    QFont font = Typewriter(face, PixelSizeOf(d.height, SystemFixedPixels));
    bool proportional = (d.pitchAndFamily & 3) == 2; // VARIABLE_PITCH
    font.setFixedPitch(!proportional);
    if (d.weight > 0)
        font.setWeight(static_cast<QFont::Weight>(std::clamp<int>(d.weight, 100, 900)));
    font.setItalic(d.italic != 0);
    font.setUnderline(d.underline != 0);
    font.setStrikeOut(d.strikeOut != 0);
    return std::make_shared<ScreenFont>(font);
}

} // namespace tarquel
