// The conversation runner as whoever shows the windows sees it: told before the work starts and after it
// has ended on every way out, its cancel reaching the call, and the event loop running meanwhile.
#include "print/Conversation.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace {

class Recorder : public ConversationWatcher {
public:
    void begun(const QString& text, std::function<void()> cancel) override {
        events << QStringLiteral("begun ") + text;
        m_cancel = std::move(cancel);
    }
    void ended() override {
        events << QStringLiteral("ended");
        m_cancel = nullptr;
    }
    void cancel() {
        if (m_cancel) m_cancel();
    }
    QStringList events;

private:
    std::function<void()> m_cancel;
};

class Watched {
public:
    explicit Watched(ConversationWatcher* watcher) { setConversationWatcher(watcher); }
    ~Watched() { setConversationWatcher(nullptr); }
    Watched(const Watched&) = delete;
    Watched& operator=(const Watched&) = delete;
};

// Waits until the call is cancelled, or gives up after a long while so a fault fails instead of hanging.
bool waitForCancel(const Cups::Call& call) {
    for (int i = 0; i < 30000 && !call.cancelled(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return call.cancelled();
}

TEST(Conversation, TheWatcherCancelsFromTheRunningEventLoop) {
    Recorder recorder;
    const Watched watched(&recorder);
    std::atomic<bool> beganFirst{false};
    bool cancelled = false;
    // Only a running event loop delivers this, and only the watcher's cancel ends the work.
    QTimer::singleShot(0, [&] { recorder.cancel(); });
    runWithProgress(QStringLiteral("hablando"), [&](Cups::Call& call) {
        beganFirst = recorder.events == QStringList{"begun hablando"};
        cancelled = waitForCancel(call);
    });
    EXPECT_TRUE(beganFirst) << "the watcher was not told before the work ran";
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(recorder.events, (QStringList{"begun hablando", "ended"}));
}

TEST(Conversation, AFailureIsRethrownAfterTheWatcherIsToldItEnded) {
    Recorder recorder;
    const Watched watched(&recorder);
    EXPECT_THROW(runWithProgress(QStringLiteral("x"), [](Cups::Call&) { throw std::runtime_error("roto"); }),
                 std::runtime_error);
    EXPECT_EQ(recorder.events, (QStringList{"begun x", "ended"}));
}

TEST(Conversation, RunsWithoutAWatcher) {
    const Watched none(nullptr);
    bool ran = false;
    runWithProgress(QStringLiteral("x"), [&](Cups::Call&) { ran = true; });
    EXPECT_TRUE(ran);
}

} // namespace
