// Build tool: writes the program's icon as DIR/hicolor/NxN/apps/tarqul.png for
// the icon-theme sizes and DIR/tarqul.png (256 pixels) for the desktop entry.
#include "frame/qt/ProgramIcon.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>

#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tq_render_icons DIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const QIcon icon = tarquel::ProgramIcon();
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QString folder = QString("%1/hicolor/%2x%2/apps").arg(dir).arg(size);
        if (!QDir().mkpath(folder)) return 1;
        if (!icon.pixmap(size, size).save(folder + "/tarqul.png", "PNG")) return 1;
    }
    return icon.pixmap(256, 256).save(dir + "/tarqul.png", "PNG") ? 0 : 1;
}
