#pragma once
// Runs a conversation with the print server off the window's thread, the event loop running meanwhile.
#include "core/report/ConversationWatcher.h"
#include "print/CupsClient.h"

#include <QString>

#include <functional>

// The one watcher of every conversation from now on; nullptr for none. The watcher must outlive its use.
void setConversationWatcher(ConversationWatcher* watcher);

// Returns when `work` has ended; rethrows what it threw. Cancelling stops the call it is given. Throws
// PrintFailure when the system cannot give the conversation a thread, and Cups::Error (cancelled)
// without starting once the program is ending.
void runWithProgress(const QString& text, const std::function<void(Cups::Call&)>& work);
