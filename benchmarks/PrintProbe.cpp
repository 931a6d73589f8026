// The program's window set with seven factors scored: Print clicked and timed to the print dialog's first
// frame on the screen, the dialog closed, and again. Writes each click's time in nanoseconds, the first
// click first, one a line. The print module is opened by the first click, as in the program; the print
// server is whichever CUPS_SERVER names (the benchmark starts a private one).
#include "app/WindowSet.h"
#include "gui/dialogs/PrintOptionsDialog.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/printing/PrintModule.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int Clicks = 7;

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Ends a click's time once the print dialog's exposed frame is finished, then closes the dialog.
class DialogOnScreen : public QObject {
public:
    long long clicked = 0;
    std::vector<long long> took;

    void click() {
        auto* print = Form1->findChild<QToolButton*>(QStringLiteral("SpeedButton7"));
        m_armed = true;
        clicked = monotonicNs();
        QTest::mouseClick(print, Qt::LeftButton); // returns once the dialog is closed
        if (m_armed) {
            std::fputs("the print dialog never reached the screen\n", stderr);
            QCoreApplication::exit(1);
            return;
        }
        if (static_cast<int>(took.size()) == Clicks) {
            for (const long long ns : took)
                std::printf("%lld\n", ns);
            std::fflush(stdout);
            QCoreApplication::quit();
            return;
        }
        QTimer::singleShot(20, this, &DialogOnScreen::click);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_armed && event->type() == QEvent::Expose && PrintDlg != nullptr &&
            watched == PrintDlg->windowHandle() && PrintDlg->windowHandle()->isExposed()) {
            m_armed = false;
            // The dialog paints its frame while the exposure is handled; a zero timer fires after it.
            QTimer::singleShot(0, this, [this] {
                took.push_back(monotonicNs() - clicked);
                PrintDlg->reject();
            });
        }
        return false;
    }

private:
    bool m_armed = false;
};

} // namespace

int main(int /*argc*/, char** argv) {
    const auto app = WindowSet::makeApplication(argv[0]);
    PrintModule::useFileForTests(QStringLiteral(VELANTRO_PRINT_MODULE));
    DialogOnScreen watch;
    QCoreApplication::instance()->installEventFilter(&watch);
    WindowSet::create(WindowSet::showSplash());
    for (int n = 1; n <= 7; ++n)
        Form1->findChild<QLineEdit*>(QStringLiteral("MaskEdit%1").arg(n))->setText(QStringLiteral("1"));
    Form1->showMaximized();
    // Well after the first frame, as a user's first click would be.
    QTimer::singleShot(300, &watch, &DialogOnScreen::click);
    const int code = QApplication::exec();
    WindowSet::release();
    return code;
}
