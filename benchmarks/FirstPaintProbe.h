#pragma once
// Child side of the start-up benchmark: once the given window has had its first paint event and that
// frame is finished, writes the CLOCK_MONOTONIC time in nanoseconds to stdout and ends the program.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>

class FirstPaintProbe : public QObject {
public:
    // WhenLoopRuns: the frame ends when the event loop gets round to a zero timer; the loop is then quit.
    // AtNextEvent: for a window painted before the event loop runs (the splash), the frame ends at the
    // first event of any other kind after its paint began; the process ends there.
    enum class Until { WhenLoopRuns, AtNextEvent };

    explicit FirstPaintProbe(std::function<QWidget*()> window, Until until = Until::WhenLoopRuns)
        : window_(std::move(window))
        , until_(until) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (done_) return false;
        if (painting_ && event->type() != QEvent::Paint) {
            done_ = true;
            Report();
            std::_Exit(0);
        }
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            QWidget* target = window_();
            if (target != nullptr && static_cast<QWidget*>(watched)->window() == target) {
                if (until_ == Until::AtNextEvent) {
                    painting_ = true;
                    return false;
                }
                done_ = true;
                // The rest of the frame paints before a zero timer fires.
                QTimer::singleShot(0, [] {
                    Report();
                    QCoreApplication::quit();
                });
            }
        }
        return false;
    }

private:
    static void Report() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
    }

    std::function<QWidget*()> window_;
    Until until_;
    bool painting_ = false;
    bool done_ = false;
};
