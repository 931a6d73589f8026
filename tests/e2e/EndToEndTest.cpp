// The built program itself in Xvfb, driven with xdotool and checked from screenshots, printing to a private
// CUPS queue. Places on screen are computed from the window's geometry the way the window lays itself out.
#include "support/CupsTestServer.h"
#include "support/PrivateXvfb.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// These sizes repeat the program's own layout by hand: when the layout changes, clicks and colour
// probes miss until the numbers here follow.
constexpr int ToolbarHeight = 42;
constexpr int FactorPanelWidth = 235;
constexpr int LegendWidth = 185, LegendHeight = 183;
// Top of each factor row's edit and spin button inside the factor panel.
constexpr int RowTop[10] = {16, 63, 109, 156, 202, 249, 295, 342, 388, 435};
// Left edges of the toolbar buttons.
enum ToolbarLeft { Exit = 7, New = 38, About = 69, Help = 100, Notes = 131, Advice = 162, Print = 193 };

// Runs a program to its end and returns its trimmed standard output. After a timeout the program
// is killed, and the second wait lets QProcess take in that exit, so that exitCode becomes -1, as
// it does for a crash.
QString exec(const QString& program, const QStringList& args, int* exitCode = nullptr,
             int timeoutMs = 15000) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
    }
    if (exitCode) *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The program under test and where its screenshots go: the build's own, unless the environment names an
// installed program (the package's check on a fresh system runs this test against /usr/bin/velantro).
QString fromEnvironment(const char* name, const char* otherwise) {
    const QString named = qEnvironmentVariable(name);
    return named.isEmpty() ? QString::fromUtf8(otherwise) : named;
}
QString programUnderTest() {
    return fromEnvironment("VELANTRO_E2E_PROGRAM", VELANTRO_BIN);
}
QString shotsFolder() {
    return fromEnvironment("VELANTRO_E2E_SHOTS", VELANTRO_SHOTS);
}

bool near(QColor a, QColor b, int tolerance = 12) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "import", "xdpyinfo", "pdftotext"})
            ASSERT_FALSE(QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                << tool << " is missing (see tools/debian-packages.txt)";
        if (const QString why = CupsTestServer::unavailable(); !why.isEmpty())
            GTEST_SKIP() << "no private print server: " << why.toStdString();
        QString why;
        ASSERT_TRUE(m_cups.start(&why)) << why.toStdString();
        ASSERT_TRUE(m_cups.addQueue(QStringLiteral("e2e")));
        startDisplay();
        QDir().mkpath(shotsFolder());
    }
    void TearDown() override {
        if (m_app.state() != QProcess::NotRunning) {
            m_app.kill();
            m_app.waitForFinished();
        }
    }

    void startDisplay() {
        const QString why = m_xvfb.start(QStringLiteral("1280x1024x24"));
        ASSERT_TRUE(why.isEmpty()) << why.toStdString();
        m_display = m_xvfb.display();
        qputenv("DISPLAY", m_display.toUtf8());
        QElapsedTimer t;
        t.start();
        // Starts non-zero so that the display is probed at least once; Xvfb may be running before
        // it accepts connections. If the time runs out, the assertion below leaves only this
        // function, and gtest then does not run the test body because SetUp() had a fatal failure.
        int rc = 1;
        while (rc != 0 && t.elapsed() < 10000) {
            QThread::msleep(100);
            exec(QStringLiteral("xdpyinfo"), {}, &rc);
        }
        ASSERT_EQ(rc, 0) << "Xvfb did not come up on " << m_display.toStdString();
    }

    int xdo(const QStringList& args, QString* out = nullptr) {
        int rc = 0;
        const QString text = exec(QStringLiteral("xdotool"), args, &rc);
        if (out) *out = text;
        return rc;
    }

    // The first visible window whose name contains the text, waiting for it to appear.
    QString waitForWindow(const QString& name, int timeoutMs = 15000) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            QString ids;
            // xdotool fails when nothing matches, so both its exit code and its output are
            // checked. With several matches the last listed id is taken; an empty string from this
            // function means that the time ran out.
            if (xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                     name},
                    &ids) == 0 &&
                !ids.isEmpty())
                return ids.split(QLatin1Char('\n')).last();
            QThread::msleep(100);
        }
        return {};
    }
    bool waitForWindowGone(const QString& name, int timeoutMs = 10000) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            QString ids;
            xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), name},
                &ids);
            if (ids.isEmpty()) return true;
            QThread::msleep(100);
        }
        return false;
    }

    void geometry(const QString& id) {
        QString out;
        xdo({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id}, &out);
        // The output consists of lines such as X=10. Lines without exactly one equals sign are
        // skipped, and keys other than the four below are passed over.
        for (const QString& line : out.split(QLatin1Char('\n'))) {
            const auto kv = line.split(QLatin1Char('='));
            if (kv.size() != 2) continue;
            const int v = kv[1].toInt();
            if (kv[0] == QLatin1String("X"))
                m_winX = v;
            else if (kv[0] == QLatin1String("Y"))
                m_winY = v;
            else if (kv[0] == QLatin1String("WIDTH"))
                m_winW = v;
            else if (kv[0] == QLatin1String("HEIGHT"))
                m_winH = v;
        }
    }

    // x and y count from the window's top left corner. The pauses give the program time to take in
    // the pointer move before the click, and the click before the next action.
    void click(int x, int y) {
        xdo({QStringLiteral("mousemove"), QString::number(m_winX + x), QString::number(m_winY + y)});
        QThread::msleep(40);
        xdo({QStringLiteral("click"), QStringLiteral("1")});
        QThread::msleep(120);
    }
    void clickToolbar(int left) { click(left + 16, 5 + 16); }
    void clickSpin(int row, bool up) {
        // The arrows are hit 167 pixels into the factor panel, 9 or 28 below the row's top: for
        // row 1 that is y = 42 + 16 + 9 = 67 for up and 86 for down.
        click(m_winW - FactorPanelWidth + 155 + 12, ToolbarHeight + RowTop[row - 1] + (up ? 9 : 28));
    }
    void keyTo(const QString& window, const QStringList& keys) {
        xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        xdo(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} + keys);
    }

    // A screenshot of the whole screen, kept under the build tree so a failure can point at it.
    QImage screenshot(const QString& name, QString* path) {
        *path = shotsFolder() + QStringLiteral("/%1.png").arg(name);
        exec(QStringLiteral("import"), {QStringLiteral("-display"), m_display, QStringLiteral("-window"),
                                        QStringLiteral("root"), *path});
        return QImage(*path);
    }
    QColor at(const QImage& img, int x, int y) const { return img.pixelColor(m_winX + x, m_winY + y); }
    // Screenshots until the screen shows what is expected or the time is up; a busy machine may take a
    // while to repaint. Returns the last screenshot.
    template <typename Shows>
    QImage shotUntil(const QString& name, QString* path, Shows shows, int timeoutMs = 10000) {
        QElapsedTimer t;
        t.start();
        QImage img = screenshot(name, path);
        while (!img.isNull() && !shows(img) && t.elapsed() < timeoutMs) {
            QThread::msleep(200);
            img = screenshot(name, path);
        }
        return img;
    }

    CupsTestServer m_cups;
    PrivateXvfb m_xvfb;
    QProcess m_app;
    QString m_display;
    int m_winX = 0, m_winY = 0, m_winW = 0, m_winH = 0;
};

TEST_F(EndToEnd, ScoreLookAdviseNotePrintAndExit) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    m_app.setProcessEnvironment(env);
    m_app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_app.start(programUnderTest(), {});
    ASSERT_TRUE(m_app.waitForStarted());

    QString shot;
    // The splash is on screen at once, then the main window.
    ASSERT_FALSE(waitForWindow(QStringLiteral("Velantro - Evaluaci")).isEmpty()) << "no main window";
    const QString main = waitForWindow(QStringLiteral("Velantro - Evaluaci"));
    geometry(main);
    ASSERT_GT(m_winW, 600);
    ASSERT_GT(m_winH, 500);

    // The splash stands over the middle of the screen for its first five seconds, then goes by itself.
    QImage img = screenshot(QStringLiteral("start"), &shot);
    const QColor splashed = img.pixelColor(640, 512);
    QThread::msleep(4500);
    img = shotUntil(QStringLiteral("after-splash"), &shot,
                    [&](const QImage& i) { return i.pixelColor(640, 512) != splashed; });
    EXPECT_NE(img.pixelColor(640, 512), splashed) << "splash still shown? " << shot.toStdString();

    // Every factor scored 1 by two clicks on the up arrow: the case whose green share is 78.82 %.
    for (int row = 1; row <= 9; ++row) {
        clickSpin(row, true);
        clickSpin(row, true);
    }
    clickSpin(10, true);
    clickSpin(10, false); // factor 10 starts at 1: up to 2, back to 1

    const int w4 = m_winW - FactorPanelWidth, h4 = m_winH - ToolbarHeight;
    const int side = std::min(525, static_cast<int>(std::nearbyint((w4 - LegendWidth + 5) * 0.9375)));
    const int cx = (w4 - LegendWidth) / 2 + LegendWidth - side / 2 + side / 2;
    const int cy = ToolbarHeight + static_cast<int>(std::nearbyint(h4 / 2.0 - side / 2.0)) + 1 + side / 2;
    // Sector middles counterclockwise from three o'clock: green, yellow, light blue, red, blue (example B).
    struct Sector {
        const char* name;
        double middlePercent;
        QColor colour;
    };
    const Sector sectors[] = {{"green", 78.82 / 2, QColor(100, 169, 50)},
                              {"yellow", 78.82 + 3.31 / 2, QColor(255, 255, 0)},
                              {"light blue", 82.13 + 7.66 / 2, QColor(117, 219, 249)},
                              {"red", 89.79 + 5.10 / 2, QColor(255, 102, 102)},
                              {"blue", 94.89 + 5.10 / 2, QColor(102, 102, 255)}};
    auto where = [&](const Sector& s) {
        const double a = s.middlePercent / 100 * 2 * std::numbers::pi;
        return QPoint(cx + static_cast<int>(std::lround(std::cos(a) * side * 0.2)),
                      cy - static_cast<int>(std::lround(std::sin(a) * side * 0.2)));
    };
    img = shotUntil(QStringLiteral("scored"), &shot, [&](const QImage& i) {
        return std::all_of(std::begin(sectors), std::end(sectors), [&](const Sector& s) {
            return near(at(i, where(s).x(), where(s).y()), s.colour);
        });
    });
    ASSERT_FALSE(img.isNull()) << "no screenshot " << shot.toStdString();
    for (const Sector& s : sectors) {
        const int x = where(s).x(), y = where(s).y();
        const QColor seen = at(img, x, y);
        EXPECT_TRUE(near(seen, s.colour))
            << s.name << " sector at (" << x << "," << y << ") is " << seen.red() << "," << seen.green()
            << "," << seen.blue() << "; screenshot " << shot.toStdString();
    }
    // The placeholder's first line stood in the pie's middle; the pie covers it now.
    EXPECT_TRUE(near(at(img, cx - 10, cy - 60), QColor(100, 169, 50)))
        << "placeholder still shown? " << shot.toStdString();

    // Resting on the green legend entry shows the green note.
    auto paleYellow = [&](const QImage& i) {
        int n = 0;
        for (int y = 0; y < m_winH; y += 2)
            for (int x = 0; x < m_winW; x += 2)
                n += near(at(i, x, y), QColor(255, 255, 128), 3) ? 1 : 0;
        return n;
    };
    const int before = paleYellow(img);
    click(m_winW / 2, m_winH - 4); // somewhere neutral first
    xdo({QStringLiteral("mousemove"), QString::number(m_winX + 8 + 8 + 120),
         QString::number(m_winY + ToolbarHeight + h4 - LegendHeight - 7 + 5 + 30)});
    img = shotUntil(QStringLiteral("green-note"), &shot,
                    [&](const QImage& i) { return paleYellow(i) - before > 213 * 97 / 4 / 2; });
    EXPECT_GT(paleYellow(img) - before, 213 * 97 / 4 / 2)
        << "green note not shown; screenshot " << shot.toStdString();

    // Advice opens and closes.
    clickToolbar(Advice);
    const QString advice = waitForWindow(QStringLiteral("Interpretaci"));
    ASSERT_FALSE(advice.isEmpty()) << "no interpretation window; "
                                   << screenshot(QStringLiteral("advice"), &shot).isNull()
                                   << shot.toStdString();
    keyTo(advice, {QStringLiteral("Return")});
    EXPECT_TRUE(waitForWindowGone(QStringLiteral("Interpretaci")));

    // Notes: a name typed and confirmed.
    clickToolbar(Notes);
    const QString notes = waitForWindow(QStringLiteral("Notas"));
    ASSERT_FALSE(notes.isEmpty()) << "no notes dialog";
    xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), notes});
    xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
         QStringLiteral("Ana Perez")});
    keyTo(notes, {QStringLiteral("Return")});
    EXPECT_TRUE(waitForWindowGone(QStringLiteral("Notas")));

    // Print both documents on the private default queue.
    clickToolbar(Print);
    const QString options = waitForWindow(QStringLiteral("Imprimir"));
    ASSERT_FALSE(options.isEmpty()) << "no print options dialog";
    keyTo(options, {QStringLiteral("Return")});
    EXPECT_EQ(m_cups.waitForCompletedJobs(2, 30000), 2) << "two print jobs expected";
    const QStringList docs = m_cups.receivedDocuments();
    ASSERT_EQ(docs.size(), 2);
    // Kept beside the screenshots: tools/readme-pictures.sh shows its first page in the README.
    QFile::remove(shotsFolder() + QStringLiteral("/report.pdf"));
    QFile::copy(docs[0], shotsFolder() + QStringLiteral("/report.pdf"));
    const QString report = exec(QStringLiteral("pdftotext"), {docs[0], QStringLiteral("-")});
    EXPECT_TRUE(report.contains(QStringLiteral("Ana Perez"))) << report.left(400).toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("79 %")));
    const QString interpretation = exec(QStringLiteral("pdftotext"), {docs[1], QStringLiteral("-")});
    EXPECT_TRUE(interpretation.contains(QStringLiteral("Interpretación preliminar y medidas propuestas")));

    // Exit ends the program cleanly and leaves nothing behind.
    clickToolbar(Exit);
    ASSERT_TRUE(m_app.waitForFinished(15000))
        << "the program did not end; " << screenshot(QStringLiteral("exit"), &shot).isNull()
        << shot.toStdString();
    EXPECT_EQ(m_app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_app.exitCode(), 0);
    int rc = 0;
    const QString left = exec(QStringLiteral("pgrep"), {QStringLiteral("-f"), programUnderTest()}, &rc);
    EXPECT_TRUE(left.isEmpty()) << "processes left behind: " << left.toStdString();
}

} // namespace
