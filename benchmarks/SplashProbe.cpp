// The program's own start-up, as its main runs it, timed to the splash picture's first painted frame.
#include "FirstPaintProbe.h"
#include "app/WindowSet.h"
#include "gui/dialogs/SplashScreen.h"

#include <QApplication>

int main(int /*argc*/, char** argv) {
    const auto app = WindowSet::makeApplication(argv[0]);
    FirstPaintProbe probe([]() -> QWidget* { return SplashForm; }, FirstPaintProbe::Until::AtNextEvent);
    return WindowSet::run();
}
