// The program's own start-up, as its main runs it, timed to the splash picture's first painted frame.
#include "FirstPaintProbe.h"
#include "app/WindowSet.h"
#include "gui/dialogs/SplashScreen.h"

#include <memory>

int main(int /*argc*/, char** argv) {
    std::unique_ptr<FirstPaintProbe> probe;
    int signal = 0;
    return WindowSet::runProgram(argv[0], {QStringLiteral(VELANTRO_WINDOWS_MODULE)}, &signal, [&probe] {
        probe = std::make_unique<FirstPaintProbe>([](const QWidget& window) { return &window == SplashForm; },
                                                  FirstPaintProbe::Until::AtNextEvent);
    });
}
