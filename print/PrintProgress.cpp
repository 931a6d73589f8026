/*
 * Runs a blocking CUPS task on a worker thread while a local event loop keeps the windows alive,
 * then returns or throws in the caller's thread as the task did. The progress window only asks for
 * cancellation; the end of the thread is what ends the wait.
 */
#include "PrintProgress.h"

#include "Texts.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <memory>

TPrintProgress::TPrintProgress(const QString& text, QWidget* parent)
    : QDialog(parent)
    , Label(new QLabel(text, this))
    , CancelBtn(new QPushButton(Texts::CancelCaption, this)) {
    setWindowTitle(QStringLiteral(" Imprimir"));
    setWindowModality(Qt::ApplicationModal);
    Label->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label);
    layout->addWidget(CancelBtn, 0, Qt::AlignHCenter);
    connect(CancelBtn, &QPushButton::clicked, this, &TPrintProgress::reject);
}

// Escape and closing the window arrive here too. The base class is not called, so the window stays
// until the work ends, and the disabled button lets only one request through.
void TPrintProgress::reject() {
    if (!CancelBtn->isEnabled()) return;
    CancelBtn->setEnabled(false);
    Label->setText(Texts::PrintCancelling);
    emit CancelRequested();
}

// Qt stacks override cursors, so these objects may be nested.
WaitCursor::WaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
    QApplication::restoreOverrideCursor();
}

void RunWithProgress(const QString& text, const std::function<void(Cups::Call&)>& work) {
    Cups::Call call(Cups::TimeLimit());
    std::exception_ptr failure;
    const std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work(call);
        } catch (...) {
            // An exception must not leave the thread function; it is kept and rethrown below.
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);

    TPrintProgress window(text, QApplication::activeWindow());
    QObject::connect(&window, &TPrintProgress::CancelRequested, &window, [&call] { call.Cancel(); });
    // A quick answer should not flash a window.
    QTimer shortly;
    shortly.setSingleShot(true);
    QObject::connect(&shortly, &QTimer::timeout, &window, &QWidget::show);
    shortly.start(300);

    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, &window, [&call] { call.Interrupt(); });
    watchdog.start(100);

    {
        const WaitCursor wait;
        thread->start();
        loop.exec();
        // The finished signal comes slightly before the thread has ended, and a running QThread
        // must not be destroyed.
        thread->wait();
    }
    if (failure) std::rethrow_exception(failure);
}
