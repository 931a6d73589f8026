// The program's own start-up, as its main runs it, timed to the splash picture's first painted frame.
#include "FirstPaintProbe.h"
#include "Fonts.h"
#include "Glyphs.h"
#include "Splash.h"
#include "WindowSet.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FirstPaintProbe probe([]() -> QWidget* { return SplashForm; }, FirstPaintProbe::Until::AtNextEvent);
    Fonts::InstallSubstitutions();
    QApplication::setWindowIcon(Glyphs::AppIcon());
    return WindowSet::Run();
}
