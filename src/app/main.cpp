#include "app/EndingSignals.h"
#include "app/WindowSet.h"

#include <QApplication>

#include <csignal>

int main(int /*argc*/, char** argv) {
    int code = 0;
    {
        const auto app = WindowSet::makeApplication(argv[0]);
        handleSignals();
        code = WindowSet::run();
    }
    // Whoever sent the signal sees the program end by it.
    if (const int signal = endingSignal(); signal != 0) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
    return code;
}
