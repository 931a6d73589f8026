#pragma once
// Runs a conversation with the print server off the window's thread. While it runs the cursor is the
// hourglass and, after a moment, a small window says what is happening and offers "Cancelar".
#include "print/CupsClient.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

class PrintProgressDialog : public QDialog {
    Q_OBJECT
public:
    PrintProgressDialog(const QString& text, QWidget* parent = nullptr);
    QLabel* label;
    QPushButton* cancelBtn;

signals:
    void cancelRequested();

protected:
    void reject() override; // the close box and Esc cancel too
};

// The hourglass for as long as it lives, whichever way the work it covers ends.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Returns when `work` has ended; rethrows what it threw. Cancelling stops the call it is given. Throws
// PrintFailure when the system cannot give the conversation a thread, and Cups::Error (cancelled)
// without starting once the program is ending.
void runWithProgress(const QString& text, const std::function<void(Cups::Call&)>& work);

// Call once after the application object exists. SIGTERM, SIGINT and SIGHUP then end the program from
// its event loop: a running conversation is cancelled first and waited for (up to its time limit), so a
// job the server has made is cancelled or completed, and no later one begins. A write past a file-size
// limit fails instead of killing the program.
void handleSignals();
// The signal that ended the event loop, or 0.
int endingSignal();
