#pragma once
// Child side of the start-up benchmark: once the window it looks for has had its first paint event and that
// frame is finished, writes the CLOCK_MONOTONIC time in nanoseconds to stdout and ends the program; given
// VELANTRO_PROBE_LINGER_MS, it runs on that long first and then writes its peak resident set in KiB too.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>

class FirstPaintProbe : public QObject {
public:
    // WhenLoopRuns: the frame ends when the event loop gets round to a zero timer; the loop is then quit.
    // AtNextEvent: for a window painted before the event loop runs (the splash), the frame ends at the
    // first event of any other kind after its paint began; the process ends there.
    enum class Until { WhenLoopRuns, AtNextEvent };

    // `isTarget` tells the window from the others; it may live in another module than the probe.
    explicit FirstPaintProbe(std::function<bool(const QWidget&)> isTarget, Until until = Until::WhenLoopRuns)
        : m_isTarget(std::move(isTarget))
        , m_until(until) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_done) return false;
        if (m_painting && event->type() != QEvent::Paint) {
            m_done = true;
            report();
            std::_Exit(0);
        }
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            if (m_isTarget(*static_cast<QWidget*>(watched)->window())) {
                if (m_until == Until::AtNextEvent) {
                    m_painting = true;
                    return false;
                }
                m_done = true;
                // The rest of the frame paints before a zero timer fires.
                QTimer::singleShot(0, [] {
                    report();
                    const int linger = qEnvironmentVariableIntValue("VELANTRO_PROBE_LINGER_MS");
                    if (linger <= 0) {
                        QCoreApplication::quit();
                        return;
                    }
                    // Work moved past the first frame still counts, up to then.
                    QTimer::singleShot(linger, [] {
                        reportPeakMemory();
                        std::_Exit(0);
                    });
                });
            }
        }
        return false;
    }

private:
    static void report() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
    }

    // VmHWM from /proc/self/status: the peak so far, unlike getrusage of a child that has not ended.
    static void reportPeakMemory() {
        long kib = 0;
        if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, status) != nullptr)
                if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::strtol(line + 6, nullptr, 10);
            std::fclose(status);
        }
        std::printf("%ld\n", kib);
        std::fflush(stdout);
    }

    std::function<bool(const QWidget&)> m_isTarget;
    Until m_until;
    bool m_painting = false;
    bool m_done = false;
};
