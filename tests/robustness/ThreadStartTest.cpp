// Threads the system refuses (as under a tight address-space limit): the user is told when it is a
// conversation with the print server's, start-up goes on without its icon-engine thread and opens the
// windows module without its own, and nothing waits for a thread that never ran. This binary's pthread_create
// stands in front of the C library's, so it can refuse on demand.
#include "app/WindowsModule.h"
#include "core/text/Texts.h"
#include "gui/printing/PrintCommand.h"
#include "gui/widgets/Glyphs.h"
#include "print/Conversation.h"
#include "print/PrintTarget.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <pthread.h>

namespace {
std::atomic<bool> refuseThreads{false};

class RefusedThreads {
public:
    RefusedThreads() { refuseThreads = true; }
    ~RefusedThreads() { refuseThreads = false; }
    RefusedThreads(const RefusedThreads&) = delete;
    RefusedThreads& operator=(const RefusedThreads&) = delete;
};
} // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*),
                              void* arg) {
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto real = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    if (refuseThreads) return EAGAIN;
    return real(thread, attr, start, arg);
}

namespace {

// Turns a wait that never ends into a failure: every event loop is left after a minute.
class Unhang {
public:
    Unhang() {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            hung = true;
            QCoreApplication::exit(1);
        });
        timer.start(60000);
    }
    QTimer timer;
    bool hung = false;
};

TEST(ThreadStart, ARefusedThreadIsReportedAndTheProgramStaysUsable) {
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    showPrintProgress();
    const Case cases[] = {
        {"a conversation", [] { runWithProgress(Texts::PrintCheckingPrinter, [](Cups::Call&) {}); }},
        {"asking for the printer", [] { openPrinter(QStringLiteral("any")); }},
    };
    for (const Case& c : cases) {
        const Unhang unhang;
        QString told;
        {
            const RefusedThreads refused;
            try {
                c.run();
            } catch (const PrintFailure& failure) {
                told = failure.message();
            }
        }
        EXPECT_FALSE(unhang.hung) << c.what << ": waited for a thread that never started";
        EXPECT_EQ(told, Texts::PrintNoResources) << c.what;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.what << ": the hourglass stayed";
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible())
                << c.what << ": " << w->windowTitle().toStdString() << " stayed open";
    }
    // With threads to be had again, the next conversation runs.
    bool ran = false;
    runWithProgress(Texts::PrintCheckingPrinter, [&](Cups::Call&) { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(ThreadStart, WithoutAThreadTheFirstIconLoadsTheIconEngineItself) {
    {
        const RefusedThreads refused;
        const Glyphs::SvgEngineAhead engine;
    }
    const QIcon icon = Glyphs::appIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_FALSE(icon.pixmap(32, 32).isNull());
}

TEST(ThreadStart, WithoutAThreadTheWindowsModuleOpensWhenAskedFor) {
    std::future<WindowsModule::Opened> opening;
    {
        const RefusedThreads refused;
        opening = WindowsModule::openAhead({QStringLiteral(WINDOWS_MODULE)});
    }
    ASSERT_TRUE(opening.valid());
    const WindowsModule::Opened opened = opening.get();
    EXPECT_NE(opened.run, nullptr) << opened.fault.toStdString();
}

} // namespace
