// The floor under the splash row: Qt alone showing the program's own splash window, with none of the
// program's start-up; timed as the splash probe is.
#include "FirstPaintProbe.h"
#include "gui/dialogs/SplashScreen.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SplashScreen window;
    FirstPaintProbe probe([&window](const QWidget& shown) { return &shown == &window; },
                          FirstPaintProbe::Until::AtNextEvent);
    window.show();
    return QApplication::exec();
}
