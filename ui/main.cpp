#include "Fonts.h"
#include "Glyphs.h"
#include "WindowSet.h"

#include <QApplication>

int main(int /*argc*/, char** argv) {
    const auto app = WindowSet::MakeApplication(argv[0]);
    // Lets desktops match the window to its menu entry and icon (Wayland needs it).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.velantro.Velantro"));
    Fonts::InstallSubstitutions();
    QApplication::setWindowIcon(Glyphs::AppIcon());
    return WindowSet::Run();
}
