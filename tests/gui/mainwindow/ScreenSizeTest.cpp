// The main window maximized on the screen that ctest describes to the offscreen platform, with Qt's
// scale factor from the environment: one scale for the whole window, layout in logical pixels.
#include "TextFit.h"
#include "support/WindowFixture.h"

#include "core/chart/ChartLayout.h"
#include "gui/widgets/SpinButton.h"

#include <QScreen>

#include <cmath>

namespace {

using ScreenSize = WindowSetTest;

TEST_F(ScreenSize, MaximizedWindowKeepsItsLayoutInLogicalPixels) {
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    const QStringList physical = qEnvironmentVariable("VELANTRO_SCREEN").split(QLatin1Char('x'));
    ASSERT_EQ(physical.size(), 2) << "VELANTRO_SCREEN=WxH names the configured screen";
    const QScreen* screen = form().screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->geometry().size(), QSize(static_cast<int>(physical[0].toInt() / scale),
                                               static_cast<int>(physical[1].toInt() / scale)));

    form().showMaximized();
    QTest::qWait(50);
    QApplication::processEvents();
    // One scale for the whole window: every part paints at the same device pixel ratio.
    EXPECT_DOUBLE_EQ(form().devicePixelRatioF(), scale);
    EXPECT_DOUBLE_EQ(control<PieChart>("PieFlytt1")->devicePixelRatioF(), scale);

    const ChartLayout::Measures m = form().chartMeasures();
    const ChartLayout::Places expected = ChartLayout::layoutChartArea(m);
    EXPECT_EQ(control<PieChart>("PieFlytt1")->width(), expected.pieSide);
    EXPECT_LE(control<PieChart>("PieFlytt1")->width(), screen->geometry().width() > 800 ? 525 : 400);
    EXPECT_EQ(control<QFrame>("Panel6")->y(), m.chartHeight - m.legendHeight - 7);

    // The factor panel whole, on a screen too low for it too: the last row's spin button inside the panel.
    SpinButton* last = spinButton(10);
    EXPECT_LE(last->geometry().bottom(), control<QFrame>("Panel2")->contentsRect().bottom());
    const bool roomy = form().minimumSizeHint().height() <= screen->availableGeometry().height();
    if (roomy) {
        const QRect onScreen(control<QFrame>("Panel2")->mapToGlobal(QPoint(0, 0)),
                             control<QFrame>("Panel2")->size());
        EXPECT_TRUE(screen->geometry().contains(onScreen));
    }
    std::printf("screen %s logical %dx%d, window %dx%d (minimum %dx%d), pie %d\n",
                qPrintable(qEnvironmentVariable("VELANTRO_SCREEN")), screen->geometry().width(),
                screen->geometry().height(), form().width(), form().height(),
                form().minimumSizeHint().width(), form().minimumSizeHint().height(),
                control<PieChart>("PieFlytt1")->width());
    if (!roomy) {
        // A screen lower than the window's minimum: the panel keeps its whole height and runs past the
        // screen's lower edge rather than squeezing its rows.
        EXPECT_GE(control<QFrame>("Panel2")->height(), control<QFrame>("Panel2")->minimumHeight());
        return;
    }
    control<QPlainTextEdit>("Memo1")->show();
    control<QPlainTextEdit>("Memo2")->show();
    const QStringList problems = TextFit::clipped(Form1);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

} // namespace
