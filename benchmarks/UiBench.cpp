// Main-window benchmarks: start-up to first paint against a bare Qt window, and one spin click to the
// repainted pie.
#include "MessageBox.h"
#include "My_pie.h"
#include "Pieflytt.h"
#include "SpinButton.h"
#include "WindowSet.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct ChildRun {
    double seconds = 0;   // from spawning to the end of the first painted frame
    double maxRssKiB = 0; // the child's own peak resident set
    bool ok = false;
};

long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::filesystem::path Beside(const char* name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

ChildRun RunChild(const std::filesystem::path& program) {
    ChildRun run;
    int out[2];
    if (pipe(out) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string path = program.string();
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    const long long start = MonotonicNs();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return run;
    }
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const long long painted = std::atoll(text.c_str());
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && painted > start;
    run.seconds = static_cast<double>(painted - start) / 1e9;
    run.maxRssKiB = static_cast<double>(usage.ru_maxrss);
    return run;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Each iteration starts the program once and the bare window once, alternately, so both see the same
// machine; the counters compare the medians.
void BM_StartUpAgainstBareWindow(benchmark::State& state) {
    const auto program = Beside("ui_startup_probe");
    const auto bare = Beside("ui_bare_window");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::vector<double> times, bareTimes, rss, bareRss;
    for (auto _ : state) {
        const ChildRun a = RunChild(program);
        const ChildRun b = RunChild(bare);
        if (!a.ok || !b.ok) {
            state.SkipWithError("a child program failed");
            break;
        }
        state.SetIterationTime(a.seconds);
        times.push_back(a.seconds);
        bareTimes.push_back(b.seconds);
        rss.push_back(a.maxRssKiB);
        bareRss.push_back(b.maxRssKiB);
    }
    if (times.empty()) return;
    state.counters["program_ms"] = Median(times) * 1e3;
    state.counters["bare_ms"] = Median(bareTimes) * 1e3;
    state.counters["time_ratio"] = Median(times) / Median(bareTimes);
    state.counters["program_MiB"] = Median(rss) / 1024;
    state.counters["bare_MiB"] = Median(bareRss) / 1024;
    state.counters["memory_ratio"] = Median(rss) / Median(bareRss);
}
BENCHMARK(BM_StartUpAgainstBareWindow)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// A click on a spin arrow through to the pie painted again: model update, chart refresh and repaint.
void BM_SpinClickToRepaintedPie(benchmark::State& state) {
    MessageBox::SetHeadless(true);
    WindowSet::Create();
    Form1->show();
    for (int n = 1; n <= 10; ++n)
        Form1->MaskEdit(n)->setText(QStringLiteral("1"));
    QApplication::processEvents();
    PaintCounter counter;
    Form1->PieFlytt1->installEventFilter(&counter);
    std::vector<double> clicks;
    bool up = true;
    for (auto _ : state) {
        // Row 8 walks between 1 and 2, so the pie stays shown and its shares change on every click.
        QToolButton* arrow = up ? Form1->SpinButton8->UpButton() : Form1->SpinButton8->DownButton();
        const int before = counter.paints;
        const auto start = std::chrono::steady_clock::now();
        QTest::mouseClick(arrow, Qt::LeftButton);
        QApplication::processEvents();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (counter.paints == before) {
            state.SkipWithError("the pie was not repainted");
            break;
        }
        state.SetIterationTime(took.count());
        clicks.push_back(took.count());
        up = !up;
    }
    state.counters["median_us"] = Median(clicks) * 1e6;
    Form1->PieFlytt1->removeEventFilter(&counter);
    WindowSet::Release();
}
BENCHMARK(BM_SpinClickToRepaintedPie)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
