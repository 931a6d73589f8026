// The program's own start-up, as its main runs it, with the first-paint probe on the main window.
#include "FirstPaintProbe.h"
#include "app/WindowSet.h"
#include "gui/mainwindow/MainWindow.h"

#include <QApplication>

int main(int /*argc*/, char** argv) {
    const auto app = WindowSet::makeApplication(argv[0]);
    FirstPaintProbe probe([]() -> QWidget* { return Form1; });
    return WindowSet::run();
}
