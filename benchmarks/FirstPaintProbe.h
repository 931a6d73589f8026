#pragma once
// Child side of the start-up benchmark: once the given window has had its first paint event and that
// frame is finished, writes the CLOCK_MONOTONIC time in nanoseconds to stdout and ends the event loop.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <functional>

class FirstPaintProbe : public QObject {
public:
    explicit FirstPaintProbe(std::function<QWidget*()> window)
        : window_(std::move(window)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
            QWidget* target = window_();
            if (target != nullptr && static_cast<QWidget*>(watched)->window() == target) {
                done_ = true;
                // The rest of the frame paints before a zero timer fires.
                QTimer::singleShot(0, [] {
                    timespec now{};
                    clock_gettime(CLOCK_MONOTONIC, &now);
                    std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                    std::fflush(stdout);
                    QCoreApplication::quit();
                });
            }
        }
        return false;
    }

private:
    std::function<QWidget*()> window_;
    bool done_ = false;
};
