#pragma once
// Ending the program by a signal without leaving a print job half made.
#include "print/CupsClient.h"

// Call once after the application object exists. SIGTERM, SIGINT and SIGHUP then end the program from
// its event loop: a running conversation is cancelled first and waited for (up to its time limit), so a
// job the server has made is cancelled or completed, and no later one begins. A write past a file-size
// limit fails instead of killing the program.
void handleSignals();
// The signal that ended the event loop, or 0.
int endingSignal();

// While it lives, an ending signal cancels `call` instead of leaving the event loop at once.
class CancelOnEndingSignal {
public:
    explicit CancelOnEndingSignal(Cups::Call& call);
    ~CancelOnEndingSignal();
    CancelOnEndingSignal(const CancelOnEndingSignal&) = delete;
    CancelOnEndingSignal& operator=(const CancelOnEndingSignal&) = delete;
};
// Leaves the event loop when a signal came while a conversation ran.
void endIfSignalled();
