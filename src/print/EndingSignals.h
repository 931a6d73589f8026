#pragma once
// Ending the program by a signal without leaving a print job half made. The program catches the signal;
// this side cancels the conversation that runs then and keeps later ones from beginning.
#include "print/CupsClient.h"

#include <functional>

// The program is ending: from now on no conversation begins. Cancels the running one, which calls
// `endProgram` once it has cleaned up, and returns true; false when none runs, and then the caller ends
// the program itself.
bool cancelForEnding(std::function<void()> endProgram);
// Whether cancelForEnding() was called.
bool programEnding();

// While it lives, an ending signal cancels `call` instead of leaving the event loop at once.
class CancelOnEndingSignal {
public:
    explicit CancelOnEndingSignal(Cups::Call& call);
    ~CancelOnEndingSignal();
    CancelOnEndingSignal(const CancelOnEndingSignal&) = delete;
    CancelOnEndingSignal& operator=(const CancelOnEndingSignal&) = delete;
};
// Ends the program when a signal came while a conversation ran.
void endIfSignalled();
