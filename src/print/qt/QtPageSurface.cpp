#include "print/qt/QtPageSurface.h"

#include "base/CodePage.h"

#include <QPainter>
#include <QPrinter>

namespace tarquel {

QtPageSurface::QtPageSurface(QPainter& painter, QPrinter& printer, const QFont& font, bool oem)
    : painter(painter), printer(printer), font(font), metrics(font, &printer),
      ascent(metrics.ascent()) {
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int b = 0; b < 256; ++b) {
        char32_t cp = oem ? OemToUnicode(static_cast<unsigned char>(b))
                          : AnsiToUnicode(static_cast<unsigned char>(b));
        // Both sets lie in the basic plane.
        glyphs[b] = cp > 0xFFFF ? u'?' : static_cast<char16_t>(cp);
        advances[b] = metrics.horizontalAdvance(QChar(glyphs[b]));
    }
    advances[0] = 0;
}

void QtPageSurface::BeginPage() {
    if (pagesBegun++ > 0) printer.newPage();
}

void QtPageSurface::DrawBytes(int x, int y, std::string_view bytes) {
    run.resize(static_cast<qsizetype>(bytes.size()));
    QChar* out = run.data();
    for (size_t i = 0; i < bytes.size(); ++i)
        out[i] = QChar(glyphs[static_cast<unsigned char>(bytes[i])]);
    painter.drawText(QPoint(x, y + ascent), run);
}

void QtPageSurface::DrawLabel(int x, int y, const std::string& utf8) {
    painter.drawText(QPoint(x, y + ascent), QString::fromStdString(utf8));
}

int QtPageSurface::LabelWidth(const std::string& utf8) const {
    return metrics.horizontalAdvance(QString::fromStdString(utf8));
}

} // namespace tarquel
