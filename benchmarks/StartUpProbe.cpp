// The program's own start-up, as its main runs it, with the first-paint probe on the main window, which
// the windows module makes.
#include "FirstPaintProbe.h"
#include "app/WindowSet.h"

#include <memory>

int main(int /*argc*/, char** argv) {
    std::unique_ptr<FirstPaintProbe> probe;
    int signal = 0;
    return WindowSet::runProgram(argv[0], {QStringLiteral(VELANTRO_WINDOWS_MODULE)}, &signal, [&probe] {
        probe = std::make_unique<FirstPaintProbe>(
            [](const QWidget& window) { return window.objectName() == QLatin1String("Form1"); });
    });
}
