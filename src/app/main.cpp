#include "app/WindowSet.h"

#include <csignal>

int main(int /*argc*/, char** argv) {
    int signal = 0;
    const int code = WindowSet::runProgram(argv[0], {}, &signal);
    // Whoever sent the signal sees the program end by it.
    if (signal != 0) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
    return code;
}
