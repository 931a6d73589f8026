#pragma once
// Runs a conversation with the print server off the window's thread, the event loop running meanwhile.
// Whoever shows the program's windows is told when one begins and ends, to show what is happening and
// offer to cancel it.
#include "print/CupsClient.h"

#include <QString>

#include <functional>

class ConversationWatcher {
public:
    virtual ~ConversationWatcher() = default;
    // Before the conversation's thread starts. `cancel` stops the conversation; it may be called on the
    // window's thread until ended().
    virtual void begun(const QString& text, std::function<void()> cancel) = 0;
    // Once the conversation's thread has finished, or could not start.
    virtual void ended() = 0;
};

// The one watcher of every conversation from now on; nullptr for none. The watcher must outlive its use.
void setConversationWatcher(ConversationWatcher* watcher);

// Returns when `work` has ended; rethrows what it threw. Cancelling stops the call it is given. Throws
// PrintFailure when the system cannot give the conversation a thread, and Cups::Error (cancelled)
// without starting once the program is ending.
void runWithProgress(const QString& text, const std::function<void(Cups::Call&)>& work);
