// Placeholder entry until the frame lands.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow frame;
    frame.setWindowTitle("Tarquel");
    frame.show();
    return app.exec();
}
