// The program's own start-up, as its main runs it, with the first-paint probe on the main window.
#include "FirstPaintProbe.h"
#include "Fonts.h"
#include "Glyphs.h"
#include "My_pie.h"
#include "WindowSet.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FirstPaintProbe probe([]() -> QWidget* { return Form1; });
    Fonts::InstallSubstitutions();
    QApplication::setWindowIcon(Glyphs::AppIcon());
    return WindowSet::Run();
}
