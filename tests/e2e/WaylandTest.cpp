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
    void feed(const QByteArray& bytes) {
        m_pending += bytes;
        for (qsizetype end; (end = m_pending.indexOf('\n')) >= 0;) {
            line(QString::fromUtf8(m_pending.left(end)));
            m_pending.remove(0, end + 1);
        }
    }
    const std::vector<Toplevel>& all() const { return m_all; }
    // The toplevels' part of the log, for a failure to show.
    QString shell() const { return m_shell.join(QLatin1Char('\n')); }
    QString said() const { return m_said.join(QLatin1Char('\n')); }

private:
    void line(const QString& line) {
        if (line.contains(QLatin1String("xdg_toplevel"))) m_shell << line;
        // What the program itself said (protocol lines start with their time stamp).
        if (!line.startsWith(QLatin1Char('['))) m_said << line;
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
            m_live[id] = m_all.size();
            Toplevel made;
            made.id = id;
            m_all.push_back(made);
        } else if (const auto t = titled.match(line); t.hasMatch()) {
            if (Toplevel* top = live(t.captured(1).toInt())) top->title = t.captured(2);
        } else if (const auto p = parented.match(line); p.hasMatch()) {
            if (Toplevel* top = live(p.captured(1).toInt())) {
                const Toplevel* parent = p.captured(2).isEmpty() ? nullptr : live(p.captured(2).toInt());
                top->parentSet = parent != nullptr;
                top->parentTitle = parent != nullptr ? parent->title : QString();
            }
        } else if (const auto c = configure.match(line); c.hasMatch()) {
            if (Toplevel* top = live(c.captured(1).toInt())) {
                top->configured = true;
                top->width = c.captured(2).toInt();
                top->height = c.captured(3).toInt();
            }
        } else if (const auto g = gone.match(line); g.hasMatch()) {
            if (Toplevel* top = live(g.captured(1).toInt())) top->destroyed = true;
            m_live.erase(g.captured(1).toInt());
        }
    }
    Toplevel* live(int id) {
        const auto it = m_live.find(id);
        return it != m_live.end() ? &m_all[it->second] : nullptr;
    }

    QByteArray m_pending;
    QStringList m_shell, m_said;
    std::vector<Toplevel> m_all;
    std::map<int, std::size_t> m_live;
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
        ASSERT_TRUE(m_runtime.isValid());
        // Wayland clients refuse a runtime folder others can read.
        QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString why = m_xvfb.start(QStringLiteral("1280x1024x24"));
        ASSERT_TRUE(why.isEmpty()) << why.toStdString();
        m_display = m_xvfb.display();
        startWeston();
    }
    void TearDown() override {
        if (HasFailure())
            std::cerr << "protocol log:\n"
                      << m_protocol.shell().toStdString() << "\nthe program said:\n"
                      << m_protocol.said().toStdString() << "\n";
        for (QProcess* p : {&m_app, &m_weston}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished();
            }
        }
    }

    void startWeston() {
        m_socket = QStringLiteral("velantro-%1").arg(getpid());
        // No panel, so that the maximized main window covers the output from its corner; no lock screen.
        const QString config = m_runtime.filePath(QStringLiteral("weston.ini"));
        QFile ini(config);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[shell]\npanel-position=none\nlocking=false\n");
        ini.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        m_weston.setProcessEnvironment(env);
        m_weston.setProcessChannelMode(QProcess::MergedChannels);
        m_weston.setStandardOutputFile(m_runtime.filePath(QStringLiteral("weston.log")));
        m_weston.start(QStringLiteral("weston"),
                       {QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--use-pixman"),
                        QStringLiteral("--config=") + config, QStringLiteral("--idle-time=0"),
                        QStringLiteral("--socket=") + m_socket, QStringLiteral("--width=%1").arg(OutputWidth),
                        QStringLiteral("--height=%1").arg(OutputHeight)});
        ASSERT_TRUE(m_weston.waitForStarted());
        ASSERT_TRUE(waitFor(
            [&] {
                return QFileInfo::exists(m_runtime.filePath(m_socket + QStringLiteral(".lock"))) &&
                       QFileInfo::exists(m_runtime.filePath(m_socket));
            },
            20000))
            << "weston did not come up: " << westonLog();
    }

    std::string westonLog() const {
        QFile log(m_runtime.filePath(QStringLiteral("weston.log")));
        return log.open(QIODevice::ReadOnly) ? log.readAll().right(2000).toStdString() : std::string();
    }

    void startProgram() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY")); // Wayland only: no way back to X11
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), m_socket);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        env.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
        // The window is then exactly its surface, so places on it are the compositor's places.
        env.insert(QStringLiteral("QT_WAYLAND_DISABLE_WINDOWDECORATION"), QStringLiteral("1"));
        // No print server at all: the print command then shows what it shows without one.
        env.insert(QStringLiteral("CUPS_SERVER"), m_runtime.filePath(QStringLiteral("no-cups.sock")));
        m_app.setProcessEnvironment(env);
        m_app.start(QStringLiteral(VELANTRO_BIN), {});
        ASSERT_TRUE(m_app.waitForStarted());
    }

    bool waitFor(const std::function<bool()>& done, int timeoutMs = 15000) {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > timeoutMs) return false;
            if (m_app.state() == QProcess::Running)
                m_app.waitForReadyRead(50);
            else
                QThread::msleep(50);
            if (m_app.isOpen()) {
                m_protocol.feed(m_app.readAllStandardError());
                m_app.readAllStandardOutput();
            }
        }
        return true;
    }

    int xdo(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("xdotool"), args);
        p.waitForFinished(10000);
        return p.exitCode();
    }
    // A click at a place of the main window. The pointer first leaves weston's window and comes back, so
    // that weston sees it enter; each step waits a little for weston to take the motion before the button.
    void click(int x, int y) {
        xdo({QStringLiteral("mousemove"), QString::number(OutputWidth + 20),
             QString::number(OutputHeight + 20)});
        QThread::msleep(50);
        xdo({QStringLiteral("mousemove"), QString::number(m_mainX + x), QString::number(m_mainY + y)});
        QThread::msleep(150);
        xdo({QStringLiteral("click"), QStringLiteral("1")});
    }
    void clickToolbar(int left) { click(left + 16, 5 + 16); }

    // Clicks and answers every window that then opens with Escape, until none is open and no other follows
    // within a while. Returns those windows.
    std::vector<Toplevel> openAndClose(int toolbarLeft) {
        const std::size_t before = m_protocol.all().size();
        clickToolbar(toolbarLeft);
        std::vector<Toplevel> seen;
        for (std::size_t next = before;; ++next) {
            if (!waitFor([&] { return m_protocol.all().size() > next; }, seen.empty() ? 15000 : 3000)) break;
            if (!waitFor(
                    [&] { return m_protocol.all()[next].configured || m_protocol.all()[next].destroyed; }))
                break;
            if (!m_protocol.all()[next].destroyed) {
                QThread::msleep(200); // let it take the keyboard
                xdo({QStringLiteral("key"), QStringLiteral("Escape")});
                waitFor([&] { return m_protocol.all()[next].destroyed; }, 10000);
            }
            seen.push_back(m_protocol.all()[next]);
        }
        return seen;
    }

    QTemporaryDir m_runtime;
    PrivateXvfb m_xvfb;
    QProcess m_weston, m_app;
    QString m_display, m_socket;
    ProtocolLog m_protocol;
    int m_mainX = 0, m_mainY = 0, m_mainW = 0;
};

TEST_F(Wayland, EveryDialogIsTiedToTheMainWindow) {
    startProgram();
    const QString mainTitle = QStringLiteral(" Velantro - Evaluación del riesgo de caries");
    auto mainWindow = [&]() -> const Toplevel* {
        for (const Toplevel& t : m_protocol.all())
            if (t.title == mainTitle && t.configured && t.width > 0 && !t.destroyed) return &t;
        return nullptr;
    };
    ASSERT_TRUE(waitFor([&] { return mainWindow() != nullptr; }))
        << "no main window on weston: " << westonLog();
    // Maximized over the whole output: weston shows no panel here.
    m_mainW = mainWindow()->width;
    m_mainX = 0;
    m_mainY = 0;
    ASSERT_GT(m_mainW, 600);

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
                click(m_mainW - FactorPanelWidth + 155 + 12, ToolbarHeight + RowTop[row - 1] + 9);
        }
        const std::vector<Toplevel> seen = openAndClose(c.button);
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

    clickToolbar(Exit);
    EXPECT_TRUE(waitFor([&] { return m_app.state() == QProcess::NotRunning; }, 15000));
    EXPECT_EQ(m_app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_app.exitCode(), 0);
}

} // namespace
