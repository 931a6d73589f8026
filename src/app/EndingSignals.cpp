#include "app/EndingSignals.h"

#include "gui/printing/PrintModule.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
int endSignal = 0;
int signalPipe[2] = {-1, -1};

void end() {
    QCoreApplication::exit(128 + endSignal);
    // A main loop that has not begun yet forgets that (start-up runs events too); it is told again once it
    // runs.
    if (QThread::currentThread()->loopLevel() == 0)
        QMetaObject::invokeMethod(QCoreApplication::instance(), &end, Qt::QueuedConnection);
}

// Only async-signal-safe work here: the event loop does the rest.
void onSignal(int signal) {
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    errno = saved;
}

void onSignalRead() {
    unsigned char byte = 0;
    while (read(signalPipe[0], &byte, 1) == 1)
        if (endSignal == 0) endSignal = byte;
    if (endSignal == 0) return;
    // Printing that was never loaded has nothing to cancel.
    PrintService* printing = PrintModule::loaded();
    if (!printing || !printing->cancelForEnding(&end)) end();
}
} // namespace

void handleSignals() {
    std::signal(SIGXFSZ, SIG_IGN);
    if (signalPipe[0] >= 0 || pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, &onSignalRead);
    struct sigaction action {};
    action.sa_handler = &onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

int endingSignal() {
    return endSignal;
}
