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

constexpr int ToolbarHeight = 42;
constexpr int FactorPanelWidth = 235;
constexpr int LegendWidth = 185, LegendHeight = 183;
// Top of each factor row's edit and spin button inside the factor panel.
constexpr int RowTop[10] = {16, 63, 109, 156, 202, 249, 295, 342, 388, 435};
// Left edges of the toolbar buttons.
enum ToolbarLeft { Exit = 7, New = 38, About = 69, Help = 100, Notes = 131, Advice = 162, Print = 193 };

QString Exec(const QString& program, const QStringList& args, int* exitCode = nullptr,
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

bool Near(QColor a, QColor b, int tolerance = 12) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "import", "xdpyinfo", "pdftotext"})
            ASSERT_FALSE(QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                << tool << " is missing (see tools/debian-packages.txt)";
        if (const QString why = CupsTestServer::Unavailable(); !why.isEmpty())
            GTEST_SKIP() << "no private print server: " << why.toStdString();
        QString why;
        ASSERT_TRUE(cups.Start(&why)) << why.toStdString();
        ASSERT_TRUE(cups.AddQueue(QStringLiteral("e2e")));
        StartDisplay();
        QDir().mkpath(QStringLiteral(VELANTRO_SHOTS));
    }
    void TearDown() override {
        if (app.state() != QProcess::NotRunning) {
            app.kill();
            app.waitForFinished();
        }
    }

    void StartDisplay() {
        const QString why = xvfb.Start(QStringLiteral("1280x1024x24"));
        ASSERT_TRUE(why.isEmpty()) << why.toStdString();
        display = xvfb.Display();
        qputenv("DISPLAY", display.toUtf8());
        QElapsedTimer t;
        t.start();
        int rc = 1;
        while (rc != 0 && t.elapsed() < 10000) {
            QThread::msleep(100);
            Exec(QStringLiteral("xdpyinfo"), {}, &rc);
        }
        ASSERT_EQ(rc, 0) << "Xvfb did not come up on " << display.toStdString();
    }

    int Xdo(const QStringList& args, QString* out = nullptr) {
        int rc = 0;
        const QString text = Exec(QStringLiteral("xdotool"), args, &rc);
        if (out) *out = text;
        return rc;
    }

    // The first visible window whose name contains the text, waiting for it to appear.
    QString WaitForWindow(const QString& name, int timeoutMs = 15000) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            QString ids;
            if (Xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                     name},
                    &ids) == 0 &&
                !ids.isEmpty())
                return ids.split(QLatin1Char('\n')).last();
            QThread::msleep(100);
        }
        return {};
    }
    bool WaitForWindowGone(const QString& name, int timeoutMs = 10000) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            QString ids;
            Xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), name},
                &ids);
            if (ids.isEmpty()) return true;
            QThread::msleep(100);
        }
        return false;
    }

    void Geometry(const QString& id) {
        QString out;
        Xdo({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id}, &out);
        for (const QString& line : out.split(QLatin1Char('\n'))) {
            const auto kv = line.split(QLatin1Char('='));
            if (kv.size() != 2) continue;
            const int v = kv[1].toInt();
            if (kv[0] == QLatin1String("X"))
                winX = v;
            else if (kv[0] == QLatin1String("Y"))
                winY = v;
            else if (kv[0] == QLatin1String("WIDTH"))
                winW = v;
            else if (kv[0] == QLatin1String("HEIGHT"))
                winH = v;
        }
    }

    void Click(int x, int y) {
        Xdo({QStringLiteral("mousemove"), QString::number(winX + x), QString::number(winY + y)});
        QThread::msleep(40);
        Xdo({QStringLiteral("click"), QStringLiteral("1")});
        QThread::msleep(120);
    }
    void ClickToolbar(int left) { Click(left + 16, 5 + 16); }
    void ClickSpin(int row, bool up) {
        Click(winW - FactorPanelWidth + 155 + 12, ToolbarHeight + RowTop[row - 1] + (up ? 9 : 28));
    }
    void KeyTo(const QString& window, const QStringList& keys) {
        Xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        Xdo(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} + keys);
    }

    // A screenshot of the whole screen, kept under the build tree so a failure can point at it.
    QImage Shot(const QString& name, QString* path) {
        *path = QStringLiteral(VELANTRO_SHOTS "/%1.png").arg(name);
        Exec(QStringLiteral("import"),
             {QStringLiteral("-display"), display, QStringLiteral("-window"), QStringLiteral("root"), *path});
        return QImage(*path);
    }
    QColor At(const QImage& img, int x, int y) const { return img.pixelColor(winX + x, winY + y); }
    // Screenshots until the screen shows what is expected or the time is up; a busy machine may take a
    // while to repaint. Returns the last screenshot.
    template <typename Shows>
    QImage ShotUntil(const QString& name, QString* path, Shows shows, int timeoutMs = 10000) {
        QElapsedTimer t;
        t.start();
        QImage img = Shot(name, path);
        while (!img.isNull() && !shows(img) && t.elapsed() < timeoutMs) {
            QThread::msleep(200);
            img = Shot(name, path);
        }
        return img;
    }

    CupsTestServer cups;
    PrivateXvfb xvfb;
    QProcess app;
    QString display;
    int winX = 0, winY = 0, winW = 0, winH = 0;
};

TEST_F(EndToEnd, ScoreLookAdviseNotePrintAndExit) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(QStringLiteral(VELANTRO_BIN), {});
    ASSERT_TRUE(app.waitForStarted());

    QString shot;
    // The splash is on screen at once, then the main window.
    ASSERT_FALSE(WaitForWindow(QStringLiteral("Velantro - Evaluaci")).isEmpty()) << "no main window";
    const QString main = WaitForWindow(QStringLiteral("Velantro - Evaluaci"));
    Geometry(main);
    ASSERT_GT(winW, 600);
    ASSERT_GT(winH, 500);

    // The splash stands over the middle of the screen for its first five seconds, then goes by itself.
    QImage img = Shot(QStringLiteral("start"), &shot);
    const QColor splashed = img.pixelColor(640, 512);
    QThread::msleep(4500);
    img = ShotUntil(QStringLiteral("after-splash"), &shot,
                    [&](const QImage& i) { return i.pixelColor(640, 512) != splashed; });
    EXPECT_NE(img.pixelColor(640, 512), splashed) << "splash still shown? " << shot.toStdString();

    // Every factor scored 1 by two clicks on the up arrow: the case whose green share is 78.82 %.
    for (int row = 1; row <= 9; ++row) {
        ClickSpin(row, true);
        ClickSpin(row, true);
    }
    ClickSpin(10, true);
    ClickSpin(10, false); // factor 10 starts at 1: up to 2, back to 1

    const int w4 = winW - FactorPanelWidth, h4 = winH - ToolbarHeight;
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
    img = ShotUntil(QStringLiteral("scored"), &shot, [&](const QImage& i) {
        return std::all_of(std::begin(sectors), std::end(sectors), [&](const Sector& s) {
            return Near(At(i, where(s).x(), where(s).y()), s.colour);
        });
    });
    ASSERT_FALSE(img.isNull()) << "no screenshot " << shot.toStdString();
    for (const Sector& s : sectors) {
        const int x = where(s).x(), y = where(s).y();
        const QColor seen = At(img, x, y);
        EXPECT_TRUE(Near(seen, s.colour))
            << s.name << " sector at (" << x << "," << y << ") is " << seen.red() << "," << seen.green()
            << "," << seen.blue() << "; screenshot " << shot.toStdString();
    }
    // The placeholder's first line stood in the pie's middle; the pie covers it now.
    EXPECT_TRUE(Near(At(img, cx - 10, cy - 60), QColor(100, 169, 50)))
        << "placeholder still shown? " << shot.toStdString();

    // Resting on the green legend entry shows the green note.
    auto paleYellow = [&](const QImage& i) {
        int n = 0;
        for (int y = 0; y < winH; y += 2)
            for (int x = 0; x < winW; x += 2)
                n += Near(At(i, x, y), QColor(255, 255, 128), 3) ? 1 : 0;
        return n;
    };
    const int before = paleYellow(img);
    Click(winW / 2, winH - 4); // somewhere neutral first
    Xdo({QStringLiteral("mousemove"), QString::number(winX + 8 + 8 + 120),
         QString::number(winY + ToolbarHeight + h4 - LegendHeight - 7 + 5 + 30)});
    img = ShotUntil(QStringLiteral("green-note"), &shot,
                    [&](const QImage& i) { return paleYellow(i) - before > 213 * 97 / 4 / 2; });
    EXPECT_GT(paleYellow(img) - before, 213 * 97 / 4 / 2)
        << "green note not shown; screenshot " << shot.toStdString();

    // Advice opens and closes.
    ClickToolbar(Advice);
    const QString advice = WaitForWindow(QStringLiteral("Interpretaci"));
    ASSERT_FALSE(advice.isEmpty()) << "no interpretation window; "
                                   << Shot(QStringLiteral("advice"), &shot).isNull() << shot.toStdString();
    KeyTo(advice, {QStringLiteral("Return")});
    EXPECT_TRUE(WaitForWindowGone(QStringLiteral("Interpretaci")));

    // Notes: a name typed and confirmed.
    ClickToolbar(Notes);
    const QString notes = WaitForWindow(QStringLiteral("Notas"));
    ASSERT_FALSE(notes.isEmpty()) << "no notes dialog";
    Xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), notes});
    Xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
         QStringLiteral("Ana Perez")});
    KeyTo(notes, {QStringLiteral("Return")});
    EXPECT_TRUE(WaitForWindowGone(QStringLiteral("Notas")));

    // Print both documents on the private default queue.
    ClickToolbar(Print);
    const QString options = WaitForWindow(QStringLiteral("Imprimir"));
    ASSERT_FALSE(options.isEmpty()) << "no print options dialog";
    KeyTo(options, {QStringLiteral("Return")});
    EXPECT_EQ(cups.WaitForCompletedJobs(2, 30000), 2) << "two print jobs expected";
    const QStringList docs = cups.ReceivedDocuments();
    ASSERT_EQ(docs.size(), 2);
    // Kept beside the screenshots: tools/readme-pictures.sh shows its first page in the README.
    QFile::remove(QStringLiteral(VELANTRO_SHOTS "/report.pdf"));
    QFile::copy(docs[0], QStringLiteral(VELANTRO_SHOTS "/report.pdf"));
    const QString report = Exec(QStringLiteral("pdftotext"), {docs[0], QStringLiteral("-")});
    EXPECT_TRUE(report.contains(QStringLiteral("Ana Perez"))) << report.left(400).toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("79 %")));
    const QString interpretation = Exec(QStringLiteral("pdftotext"), {docs[1], QStringLiteral("-")});
    EXPECT_TRUE(interpretation.contains(QStringLiteral("Interpretación preliminar y medidas propuestas")));

    // Exit ends the program cleanly and leaves nothing behind.
    ClickToolbar(Exit);
    ASSERT_TRUE(app.waitForFinished(15000))
        << "the program did not end; " << Shot(QStringLiteral("exit"), &shot).isNull() << shot.toStdString();
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0);
    int rc = 0;
    const QString left =
        Exec(QStringLiteral("pgrep"), {QStringLiteral("-f"), QStringLiteral(VELANTRO_BIN)}, &rc);
    EXPECT_TRUE(left.isEmpty()) << "processes left behind: " << left.toStdString();
}

} // namespace
