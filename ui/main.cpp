#include "Fonts.h"
#include "Glyphs.h"
#include "WindowSet.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Fonts::InstallSubstitutions();
    QApplication::setWindowIcon(Glyphs::AppIcon());
    return WindowSet::Run();
}
