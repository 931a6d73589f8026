// The built program on a real Wayland compositor (weston, its X11 output inside Xvfb, which gives it a seat
// that takes xdotool's pointer and keys): every dialog the toolbar opens must be tied to the main window,
// as the program's own Wayland protocol log (WAYLAND_DEBUG) shows, or a click on the main window would
// raise it over its own modal dialog.
#include "support/PrivateXvfb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <map>
#include <unistd.h>
#include <vector>

namespace {

constexpr int OutputWidth = 1024, OutputHeight = 768;
constexpr int ToolbarHeight = 42;
constexpr int FactorPanelWidth = 235;
constexpr int RowTop[10] = {16, 63, 109, 156, 202, 249, 295, 342, 388, 435};
enum ToolbarLeft { Exit = 7, About = 69, Help = 100, Notes = 131, Advice = 162, Print = 193 };

// One xdg toplevel of the program, as its requests and events in the protocol log describe it. Qt makes
// a new one each time a window is shown.
struct Toplevel {
    int id = 0;
    QString title;
    bool parentSet = false;
    QString parentTitle; // the title of the toplevel named as parent when it was named
    bool configured = false;
    int width = 0, height = 0;
    bool destroyed = false;
};

// Reads the client side of WAYLAND_DEBUG line by line.
class ProtocolLog {
public:
    void Feed(const QByteArray& bytes) {
        pending += bytes;
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0;) {
            Line(QString::fromUtf8(pending.left(end)));
            pending.remove(0, end + 1);
        }
    }
    const std::vector<Toplevel>& All() const { return all; }
    // The toplevels' part of the log, for a failure to show.
    QString Shell() const { return shell.join(QLatin1Char('\n')); }
    QString Said() const { return said.join(QLatin1Char('\n')); }

private:
    void Line(const QString& line) {
        if (line.contains(QLatin1String("xdg_toplevel"))) shell << line;
        // What the program itself said (protocol lines start with their time stamp).
        if (!line.startsWith(QLatin1Char('['))) said << line;
        static const QRegularExpression created(
            QStringLiteral(R"re(-> xdg_surface@\d+\.get_toplevel\(new id xdg_toplevel@(\d+)\))re"));
        static const QRegularExpression titled(
            QStringLiteral(R"re(-> xdg_toplevel@(\d+)\.set_title\("(.*)"\)\s*$)re"));
        static const QRegularExpression parented(
            QStringLiteral(R"re(-> xdg_toplevel@(\d+)\.set_parent\((?:xdg_toplevel@(\d+)|nil)\))re"));
        static const QRegularExpression gone(QStringLiteral(R"re(-> xdg_toplevel@(\d+)\.destroy\(\))re"));
        static const QRegularExpression configure(
            QStringLiteral(R"re( xdg_toplevel@(\d+)\.configure\((\d+), (\d+),)re"));
        if (const auto m = created.match(line); m.hasMatch()) {
            const int id = m.captured(1).toInt();
            live[id] = all.size();
            Toplevel made;
            made.id = id;
            all.push_back(made);
        } else if (const auto t = titled.match(line); t.hasMatch()) {
            if (Toplevel* top = Live(t.captured(1).toInt())) top->title = t.captured(2);
        } else if (const auto p = parented.match(line); p.hasMatch()) {
            if (Toplevel* top = Live(p.captured(1).toInt())) {
                const Toplevel* parent = p.captured(2).isEmpty() ? nullptr : Live(p.captured(2).toInt());
                top->parentSet = parent != nullptr;
                top->parentTitle = parent != nullptr ? parent->title : QString();
            }
        } else if (const auto c = configure.match(line); c.hasMatch()) {
            if (Toplevel* top = Live(c.captured(1).toInt())) {
                top->configured = true;
                top->width = c.captured(2).toInt();
                top->height = c.captured(3).toInt();
            }
        } else if (const auto g = gone.match(line); g.hasMatch()) {
            if (Toplevel* top = Live(g.captured(1).toInt())) top->destroyed = true;
            live.erase(g.captured(1).toInt());
        }
    }
    Toplevel* Live(int id) {
        const auto it = live.find(id);
        return it != live.end() ? &all[it->second] : nullptr;
    }

    QByteArray pending;
    QStringList shell, said;
    std::vector<Toplevel> all;
    std::map<int, std::size_t> live;
};

class Wayland : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "weston", "xdotool"})
            ASSERT_FALSE(QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                << tool << " is missing (see tools/debian-packages.txt)";
        ASSERT_TRUE(QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                                      QStringLiteral("/platforms/libqwayland-generic.so")))
            << "Qt's Wayland plugin is missing (package qt6-wayland)";
        ASSERT_TRUE(runtime.isValid());
        // Wayland clients refuse a runtime folder others can read.
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString why = xvfb.Start(QStringLiteral("1280x1024x24"));
        ASSERT_TRUE(why.isEmpty()) << why.toStdString();
        display = xvfb.Display();
        StartWeston();
    }
    void TearDown() override {
        if (HasFailure())
            std::cerr << "protocol log:\n"
                      << protocol.Shell().toStdString() << "\nthe program said:\n"
                      << protocol.Said().toStdString() << "\n";
        for (QProcess* p : {&app, &weston}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished();
            }
        }
    }

    void StartWeston() {
        socket = QStringLiteral("velantro-%1").arg(getpid());
        // No panel, so that the maximized main window covers the output from its corner; no lock screen.
        const QString config = runtime.filePath(QStringLiteral("weston.ini"));
        QFile ini(config);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[shell]\npanel-position=none\nlocking=false\n");
        ini.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        weston.setProcessEnvironment(env);
        weston.setProcessChannelMode(QProcess::MergedChannels);
        weston.setStandardOutputFile(runtime.filePath(QStringLiteral("weston.log")));
        weston.start(QStringLiteral("weston"),
                     {QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--use-pixman"),
                      QStringLiteral("--config=") + config, QStringLiteral("--idle-time=0"),
                      QStringLiteral("--socket=") + socket, QStringLiteral("--width=%1").arg(OutputWidth),
                      QStringLiteral("--height=%1").arg(OutputHeight)});
        ASSERT_TRUE(weston.waitForStarted());
        ASSERT_TRUE(WaitFor(
            [&] {
                return QFileInfo::exists(runtime.filePath(socket + QStringLiteral(".lock"))) &&
                       QFileInfo::exists(runtime.filePath(socket));
            },
            20000))
            << "weston did not come up: " << WestonLog();
    }

    std::string WestonLog() const {
        QFile log(runtime.filePath(QStringLiteral("weston.log")));
        return log.open(QIODevice::ReadOnly) ? log.readAll().right(2000).toStdString() : std::string();
    }

    void StartProgram() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY")); // Wayland only: no way back to X11
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
        // The window is then exactly its surface, so places on it are the compositor's places.
        env.insert(QStringLiteral("QT_WAYLAND_DISABLE_WINDOWDECORATION"), QStringLiteral("1"));
        // No print server at all: the print command then shows what it shows without one.
        env.insert(QStringLiteral("CUPS_SERVER"), runtime.filePath(QStringLiteral("no-cups.sock")));
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(VELANTRO_BIN), {});
        ASSERT_TRUE(app.waitForStarted());
    }

    bool WaitFor(const std::function<bool()>& done, int timeoutMs = 15000) {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > timeoutMs) return false;
            if (app.state() == QProcess::Running)
                app.waitForReadyRead(50);
            else
                QThread::msleep(50);
            if (app.isOpen()) {
                protocol.Feed(app.readAllStandardError());
                app.readAllStandardOutput();
            }
        }
        return true;
    }

    int Xdo(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("xdotool"), args);
        p.waitForFinished(10000);
        return p.exitCode();
    }
    // A click at a place of the main window. The pointer first leaves weston's window and comes back, so
    // that weston sees it enter; each step waits a little for weston to take the motion before the button.
    void Click(int x, int y) {
        Xdo({QStringLiteral("mousemove"), QString::number(OutputWidth + 20),
             QString::number(OutputHeight + 20)});
        QThread::msleep(50);
        Xdo({QStringLiteral("mousemove"), QString::number(mainX + x), QString::number(mainY + y)});
        QThread::msleep(150);
        Xdo({QStringLiteral("click"), QStringLiteral("1")});
    }
    void ClickToolbar(int left) { Click(left + 16, 5 + 16); }

    // Clicks and answers every window that then opens with Escape, until none is open and no other follows
    // within a while. Returns those windows.
    std::vector<Toplevel> OpenAndClose(int toolbarLeft) {
        const std::size_t before = protocol.All().size();
        ClickToolbar(toolbarLeft);
        std::vector<Toplevel> seen;
        for (std::size_t next = before;; ++next) {
            if (!WaitFor([&] { return protocol.All().size() > next; }, seen.empty() ? 15000 : 3000)) break;
            if (!WaitFor([&] { return protocol.All()[next].configured || protocol.All()[next].destroyed; }))
                break;
            if (!protocol.All()[next].destroyed) {
                QThread::msleep(200); // let it take the keyboard
                Xdo({QStringLiteral("key"), QStringLiteral("Escape")});
                WaitFor([&] { return protocol.All()[next].destroyed; }, 10000);
            }
            seen.push_back(protocol.All()[next]);
        }
        return seen;
    }

    QTemporaryDir runtime;
    PrivateXvfb xvfb;
    QProcess weston, app;
    QString display, socket;
    ProtocolLog protocol;
    int mainX = 0, mainY = 0, mainW = 0;
};

TEST_F(Wayland, EveryDialogIsTiedToTheMainWindow) {
    StartProgram();
    const QString mainTitle = QStringLiteral(" Velantro - Evaluación del riesgo de caries");
    auto mainWindow = [&]() -> const Toplevel* {
        for (const Toplevel& t : protocol.All())
            if (t.title == mainTitle && t.configured && t.width > 0 && !t.destroyed) return &t;
        return nullptr;
    };
    ASSERT_TRUE(WaitFor([&] { return mainWindow() != nullptr; }))
        << "no main window on weston: " << WestonLog();
    // Maximized over the whole output: weston shows no panel here.
    mainW = mainWindow()->width;
    mainX = 0;
    mainY = 0;
    ASSERT_GT(mainW, 600);

    struct Case {
        const char* name;
        int button;
        QString title;
    };
    const Case cases[] = {{"about box", About, QStringLiteral("Sobre el Velantro")},
                          {"help box", Help, QStringLiteral("Ayuda")},
                          {"notes dialog", Notes, QStringLiteral("Notas")},
                          {"interpretation window", Advice, QStringLiteral("Interpretación preliminar")},
                          {"print dialog", Print, QStringLiteral("Imprimir")}};
    for (const Case& c : cases) {
        if (c.button == Advice) {
            // Seven factors scored with their up arrows: the pie, and with it Advice and Print.
            for (int row = 1; row <= 7; ++row)
                Click(mainW - FactorPanelWidth + 155 + 12, ToolbarHeight + RowTop[row - 1] + 9);
        }
        const std::vector<Toplevel> seen = OpenAndClose(c.button);
        const bool opened = std::any_of(seen.begin(), seen.end(),
                                        [&](const Toplevel& t) { return t.title.contains(c.title); });
        EXPECT_TRUE(opened) << "the " << c.name << " did not open";
        // The dialog and whatever opened with it (a message box, a progress window): over the main window,
        // or over the dialog that opened it.
        QStringList owners{mainTitle};
        for (const Toplevel& t : seen) {
            EXPECT_TRUE(t.parentSet) << c.name << ": \"" << t.title.toStdString() << "\" has no parent";
            EXPECT_TRUE(owners.contains(t.parentTitle))
                << c.name << ": \"" << t.title.toStdString() << "\" tied to \"" << t.parentTitle.toStdString()
                << "\"";
            owners << t.title;
        }
    }

    ClickToolbar(Exit);
    EXPECT_TRUE(WaitFor([&] { return app.state() == QProcess::NotRunning; }, 15000));
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0);
}

} // namespace
