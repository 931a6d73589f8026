// The yardstick for the program's start-up: a bare maximized Qt main window, nothing else.
#include "FirstPaintProbe.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    FirstPaintProbe probe([&window](const QWidget& shown) { return &shown == &window; });
    window.showMaximized();
    return QApplication::exec();
}
