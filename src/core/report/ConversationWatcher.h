#pragma once
// Whoever shows the program's windows is told when a conversation with the print server begins and ends, to
// show what is happening and offer to cancel it.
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
