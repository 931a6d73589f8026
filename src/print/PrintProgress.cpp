#include "print/PrintProgress.h"

#include "core/text/Texts.h"
#include "print/PrintTarget.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <cerrno>
#include <csignal>
#include <exception>
#include <fcntl.h>
#include <new>
#include <system_error>
#include <thread>
#include <unistd.h>

PrintProgressDialog::PrintProgressDialog(const QString& text, QWidget* parent)
    : QDialog(parent)
    , label(new QLabel(text, this))
    , cancelBtn(new QPushButton(Texts::CancelCaption, this)) {
    setWindowTitle(QStringLiteral(" Imprimir"));
    setWindowModality(Qt::ApplicationModal);
    label->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(cancelBtn, 0, Qt::AlignHCenter);
    connect(cancelBtn, &QPushButton::clicked, this, &PrintProgressDialog::reject);
}

void PrintProgressDialog::reject() {
    if (!cancelBtn->isEnabled()) return;
    cancelBtn->setEnabled(false);
    label->setText(Texts::PrintCancelling);
    emit cancelRequested();
}

WaitCursor::WaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
    QApplication::restoreOverrideCursor();
}

namespace {
// The conversation the window's thread is waiting for, which an ending signal cancels.
Cups::Call* running = nullptr;
int endSignal = 0;
int signalPipe[2] = {-1, -1};

class Running {
public:
    explicit Running(Cups::Call& call) { running = &call; }
    ~Running() { running = nullptr; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
};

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
    // Leaving the loop now would stop the watchdog that breaks off libcups' waits; the conversation ends
    // the loop itself once it has cleaned up.
    if (running)
        running->cancel();
    else
        end();
}
} // namespace

void runWithProgress(const QString& text, const std::function<void(Cups::Call&)>& work) {
    if (endSignal != 0) throw Cups::Error{Cups::Fault::Cancelled, {}};
    Cups::Call call(Cups::timeLimit());
    std::exception_ptr failure;
    QEventLoop loop;

    PrintProgressDialog window(text, QApplication::activeWindow());
    QObject::connect(&window, &PrintProgressDialog::cancelRequested, &window, [&call] { call.cancel(); });
    // A quick answer should not flash a window.
    QTimer shortly;
    shortly.setSingleShot(true);
    QObject::connect(&shortly, &QTimer::timeout, &window, &QWidget::show);
    shortly.start(300);

    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, &window, [&call] { call.interrupt(); });
    watchdog.start(100);

    {
        const WaitCursor wait;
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
        const Running mark(call);
        loop.exec();
        thread.join();
    }
    if (endSignal != 0) end();
    if (failure) std::rethrow_exception(failure);
}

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
