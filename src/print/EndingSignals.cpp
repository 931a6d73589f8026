#include "print/EndingSignals.h"

#include <utility>

namespace {
// The conversation the window's thread is waiting for, which an ending signal cancels.
Cups::Call* running = nullptr;
bool ending = false;
std::function<void()> endLater;
} // namespace

bool cancelForEnding(std::function<void()> endProgram) {
    ending = true;
    if (!running) return false;
    // Leaving the loop now would stop the watchdog that breaks off libcups' waits; the conversation ends
    // the program itself once it has cleaned up.
    endLater = std::move(endProgram);
    running->cancel();
    return true;
}

bool programEnding() {
    return ending;
}

CancelOnEndingSignal::CancelOnEndingSignal(Cups::Call& call) {
    running = &call;
}

CancelOnEndingSignal::~CancelOnEndingSignal() {
    running = nullptr;
}

void endIfSignalled() {
    if (endLater) std::exchange(endLater, {})();
}
