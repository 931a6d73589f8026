#include "print/Conversation.h"

#include "core/text/Texts.h"
#include "print/EndingSignals.h"
#include "print/PrintTarget.h"

#include <QEventLoop>
#include <QTimer>

#include <exception>
#include <new>
#include <system_error>
#include <thread>

namespace {
ConversationWatcher* watcher = nullptr;
// How often the window's thread looks whether libcups' wait must be broken off.
constexpr int InterruptCheckMs = 100;

// Tells the watcher the conversation has ended on every way out, a thread that never started included.
class Watched {
public:
    Watched(const QString& text, Cups::Call& call) {
        if (watcher) watcher->begun(text, [&call] { call.cancel(); });
    }
    ~Watched() {
        if (watcher) watcher->ended();
    }
    Watched(const Watched&) = delete;
    Watched& operator=(const Watched&) = delete;
};
} // namespace

void setConversationWatcher(ConversationWatcher* w) {
    watcher = w;
}

void runWithProgress(const QString& text, const std::function<void(Cups::Call&)>& work) {
    if (programEnding()) throw Cups::Error{Cups::Fault::Cancelled, {}};
    Cups::Call call(Cups::timeLimit());
    std::exception_ptr failure;
    QEventLoop loop;

    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, &loop, [&call] { call.interrupt(); });
    watchdog.start(InterruptCheckMs);

    {
        const Watched watched(text, call);
        // A plain thread: a QThread would need an event dispatcher of its own, whose file descriptors a
        // low limit of open files denies (GLib then aborts), and it reports a failed start only as a warning.
        std::thread thread;
        try {
            thread = std::thread([&] {
                try {
                    work(call);
                } catch (...) {
                    failure = std::current_exception();
                }
                QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
            });
        } catch (const std::system_error&) {
            throw PrintFailure(Texts::PrintNoResources);
        } catch (const std::bad_alloc&) {
            throw PrintFailure(Texts::PrintNoResources);
        }
        const CancelOnEndingSignal mark(call);
        loop.exec();
        thread.join();
    }
    endIfSignalled();
    if (failure) std::rethrow_exception(failure);
}
