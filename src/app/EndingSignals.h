#pragma once
// Ending the program by a signal from its event loop, whether or not printing has been loaded.

// Call once after the application object exists. SIGTERM, SIGINT and SIGHUP then end the program from
// its event loop: a running conversation with the print server is cancelled first and waited for (up to
// its time limit), so a job the server has made is cancelled or completed, and no later one begins. A
// write past a file-size limit fails instead of killing the program.
void handleSignals();
// The signal that ended the event loop, or 0.
int endingSignal();
