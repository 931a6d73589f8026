// A dialog opened again and again under an X window manager that frames it lands where it landed the first
// time, although its frame is known only from its first showing on. No window manager is installed here, so
// a stand-in one (FakeFrameWm) frames the windows, with a title bar much higher than the other edges as real
// managers have. The dialogs run in a child process of this test on Qt's X11 plugin.
#include "gui/desktop/ScreenCentre.h"
#include "support/PrivateXvfb.h"

#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int ScreenWidth = 1280, ScreenHeight = 1024;
constexpr int FrameLeft = 4, FrameRight = 4, FrameTop = 22, FrameBottom = 4;
constexpr int Openings = 3;
const QSize Client(377, 254);

// The program's dialogs centre themselves in their show handler, some before Qt's own dialog handling and
// some after it.
class Dialog : public QDialog {
public:
    explicit Dialog(bool beforeQt)
        : m_centreFirst(beforeQt) {
        setFixedSize(Client);
    }

protected:
    void showEvent(QShowEvent* event) override {
        if (m_centreFirst) centreOnScreen(this);
        QDialog::showEvent(event);
        if (!m_centreFirst) centreOnScreen(this);
    }

private:
    bool m_centreFirst;
};

// The child: opens the dialog several times and prints where the X server has its client area each time.
int probe(int argc, char** argv) {
    QApplication app(argc, argv);
    Display* x = XOpenDisplay(nullptr);
    if (x == nullptr) return 3;
    Dialog dialog(std::strcmp(argv[2], "before") == 0);
    for (int opening = 0; opening < Openings; ++opening) {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog)) return 4;
        // Until Qt has heard of the frame, and the window manager has had its say.
        if (!QTest::qWaitFor([&] { return dialog.frameGeometry() != dialog.geometry(); }, 5000)) return 5;
        QTest::qWait(300);
        int left = 0, top = 0;
        Window child = 0;
        XTranslateCoordinates(x, static_cast<Window>(dialog.winId()), DefaultRootWindow(x), 0, 0, &left, &top,
                              &child);
        std::printf("%d %d\n", left, top);
        std::fflush(stdout);
        dialog.hide();
        QTest::qWait(200);
    }
    XCloseDisplay(x);
    return 0;
}

class FramedScreen : public ::testing::Test {
protected:
    void SetUp() override {
        const QString why = m_xvfb.start(QStringLiteral("%1x%2x24").arg(ScreenWidth).arg(ScreenHeight));
        ASSERT_TRUE(why.isEmpty()) << why.toStdString();
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("DISPLAY"), m_xvfb.display());
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_wm.setProcessEnvironment(m_env);
        m_wm.start(QStringLiteral(FAKE_FRAME_WM), {QString::number(FrameLeft), QString::number(FrameRight),
                                                   QString::number(FrameTop), QString::number(FrameBottom)});
        ASSERT_TRUE(m_wm.waitForReadyRead(10000) && m_wm.readLine().trimmed() == "ready")
            << "the stand-in window manager did not start";
    }
    void TearDown() override {
        m_wm.kill();
        m_wm.waitForFinished();
    }

    PrivateXvfb m_xvfb;
    QProcess m_wm;
    QProcessEnvironment m_env;
};

TEST_F(FramedScreen, EveryOpeningCentresTheDialogAlike) {
    for (const char* order : {"before", "after"}) {
        QProcess probe;
        probe.setProcessEnvironment(m_env);
        probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        probe.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--probe"), QLatin1String(order)});
        ASSERT_TRUE(probe.waitForFinished(60000)) << order;
        ASSERT_EQ(probe.exitCode(), 0) << order;
        const QStringList lines =
            QString::fromLatin1(probe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), Openings) << order;
        // The client area in the middle of the screen, as on the first opening, when no frame is known yet.
        const QPoint centred((ScreenWidth - Client.width()) / 2, (ScreenHeight - Client.height()) / 2);
        for (int i = 0; i < Openings; ++i) {
            const QStringList xy = lines[i].split(QLatin1Char(' '));
            ASSERT_EQ(xy.size(), 2);
            const QPoint at(xy[0].toInt(), xy[1].toInt());
            EXPECT_LE((at - centred).manhattanLength(), 1)
                << order << " opening " << i + 1 << ": client area at " << at.x() << "," << at.y() << ", not "
                << centred.x() << "," << centred.y();
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--probe") == 0) return probe(argc, argv);
    // The test itself needs no display; QProcess and the file path want an application object.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
