// The hint component: which text is current under the pointer, when a hint window shows, and that the
// window shows each hint line for line, spaces and all, with nothing read as markup.
#include "core/text/Texts.h"
#include "gui/widgets/HintManager.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

bool showing(const HintManager& hints) {
    return hints.hintWindow() != nullptr && hints.hintWindow()->isVisible();
}
// What the open hint window reads.
QString shownText(const HintManager& hints) {
    return showing(hints) ? hints.hintWindow()->text() : QString();
}

struct DisplayCase {
    const char* name;
    QString hint;
};

TEST(HintWindow, EveryDisplayedHintShowsLineForLineAsWritten) {
    std::vector<DisplayCase> cases;
    for (const auto& row : Texts::Factors) {
        cases.push_back({"caption hint", row.captionHint});
        cases.push_back({"scale", row.rangeHint});
    }
    for (const QString& hint : Texts::ToolbarHints)
        cases.push_back({"toolbar", hint});
    cases.push_back({"area", Texts::AreaHint});
    cases.push_back({"group", Texts::GroupHint});
    for (std::size_t i = 1; i <= 3; ++i)
        cases.push_back({"legend entry", Texts::Legend[i].entryHint});
    cases.push_back({"identification", Texts::IdentHint});
    cases.push_back({"leading, double and trailing spaces", QStringLiteral("  a  b @@ c  ")});
    cases.push_back({"markup-like", QStringLiteral("<b>x</b> &amp; <0.5 ml/min")});

    HintManager hints;
    HintManager::setHintColour(QColor(255, 255, 128));
    EXPECT_EQ(HintManager::hintColour(), QColor(255, 255, 128));
    QWidget host;
    host.resize(100, 40);
    host.show();

    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.hint.toStdString());
        HintManager::setHint(&host, c.hint, true);
        ASSERT_TRUE(hints.rest(&host, QPoint(5, 5)));
        QString expected = c.hint;
        expected.replace(QLatin1Char('@'), QLatin1Char('\n'));
        EXPECT_EQ(shownText(hints).toStdString(), expected.toStdString());
        EXPECT_EQ(hints.hintWindow()->textFormat(), Qt::PlainText);
        EXPECT_EQ(hints.hintWindow()->palette().color(QPalette::Window), QColor(255, 255, 128));
        EXPECT_EQ(shownText(hints).split(QLatin1Char('\n')).size(), c.hint.count(QLatin1Char('@')) + 1);
    }

    // The colour may also come straight from the application's tool-tip palette.
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, QColor(10, 20, 30));
    QToolTip::setPalette(palette);
    ASSERT_TRUE(hints.rest(&host, QPoint(5, 5)));
    EXPECT_EQ(hints.hintWindow()->palette().color(QPalette::Window), QColor(10, 20, 30));
    HintManager::setHintColour(QColor(255, 255, 128));

    HintManager::setHint(&host, QString(), true);
    EXPECT_FALSE(hints.rest(&host, QPoint(5, 5)));
    EXPECT_FALSE(showing(hints));
    EXPECT_TRUE(HintManager::multiLine(QString()).isEmpty());
}

TEST(HintWindow, SettingsAndJudgementScaleBreakWhereTheClinicExpects) {
    EXPECT_EQ(HintManager::multiLine(Texts::AreaHint).split(QLatin1Char('\n')).size(), 3);
    EXPECT_EQ(HintManager::multiLine(Texts::GroupHint).split(QLatin1Char('\n')).size(), 5);

    const QString scale = HintManager::multiLine(Texts::Factors[9].rangeHint);
    const QStringList lines = scale.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(lines[i].startsWith(QString::number(i) + QStringLiteral(" ="))) << lines[i].toStdString();
    EXPECT_TRUE(scale.contains(QStringLiteral("apareceránlesiones")));

    EXPECT_TRUE(HintManager::multiLine(Texts::Factors[7].rangeHint).contains(QStringLiteral("<0.5 ml/min")));
}

// A legend entry as the main window builds it: a panel with a displayed hint, a caption with an English
// hint that never shows, and a part with no hint of its own; beside it a key that shows no window.
struct Board {
    QWidget window;
    QWidget* entry = new QWidget(&window);
    QLabel* caption = new QLabel(QStringLiteral("Dieta"), entry);
    QWidget* free = new QWidget(entry);
    QWidget* green = new QWidget(&window);
    QWidget* split = new QWidget(&window);
    QWidget* bare = new QWidget(&window);
    const QString entryHint = QStringLiteral(" Spanish@ hint ");

    Board() {
        window.resize(400, 300);
        entry->setGeometry(0, 0, 200, 100);
        caption->setGeometry(10, 10, 50, 20);
        free->setGeometry(100, 10, 50, 20);
        green->setGeometry(0, 150, 100, 50);
        split->setGeometry(200, 150, 100, 50);
        bare->setGeometry(300, 0, 100, 100);
        HintManager::setHint(entry, entryHint, true);
        HintManager::setHint(caption, QStringLiteral("English"), false);
        HintManager::setHint(green, QStringLiteral("Green"), false);
        HintManager::setHint(split, QStringLiteral("short|long"), true);
    }
};

TEST(CurrentHint, ComesFromTheNearestControlWithAHint) {
    Board b;
    EXPECT_EQ(HintManager::hintOf(b.free), b.entryHint);
    EXPECT_TRUE(HintManager::showsHint(b.free));
    EXPECT_EQ(HintManager::hintOf(b.caption), QStringLiteral("English"));
    EXPECT_FALSE(HintManager::showsHint(b.caption));
    EXPECT_EQ(HintManager::hintOf(b.split), QStringLiteral("long"));
    EXPECT_TRUE(HintManager::hintOf(b.bare).isEmpty());
    EXPECT_FALSE(HintManager::showsHint(b.bare));

    // A hinted panel's part can be silenced without losing the panel's text as the current hint.
    HintManager::setHint(b.free, QString(), false);
    EXPECT_EQ(HintManager::hintOf(b.free), b.entryHint);
    EXPECT_FALSE(HintManager::showsHint(b.free));
}

TEST(CurrentHint, FollowsThePointerAndAnnouncesEachChangeOnce) {
    HintManager hints;
    Board b;
    b.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.window));
    // Wherever the pointer was when the window opened, start from a control without a hint.
    QTest::mouseMove(b.bare, QPoint(50, 50));
    EXPECT_TRUE(hints.currentHint().isEmpty());
    QSignalSpy spy(&hints, &HintManager::hintChanged);

    const struct {
        QWidget* target;
        QPoint at;
        QString hint;
    } path[] = {
        {b.bare, {40, 40}, QString()},
        {b.entry, {80, 60}, b.entryHint},
        {b.free, {5, 5}, b.entryHint},
        {b.entry, {180, 80}, b.entryHint},
        {b.caption, {5, 5}, QStringLiteral("English")},
        {b.green, {50, 25}, QStringLiteral("Green")},
        {b.split, {10, 10}, QStringLiteral("long")},
        {b.split, {40, 30}, QStringLiteral("long")},
        {b.bare, {50, 50}, QString()},
    };
    QStringList announced;
    for (const auto& step : path) {
        QTest::mouseMove(step.target, step.at);
        EXPECT_EQ(hints.currentControl(), step.target);
        EXPECT_EQ(hints.currentHint(), step.hint);
    }
    for (const QList<QVariant>& call : spy)
        announced << call.at(0).toString();
    EXPECT_EQ(announced.join(u'|').toStdString(),
              (QStringList{b.entryHint, QStringLiteral("English"), QStringLiteral("Green"),
                           QStringLiteral("long"), QString()})
                  .join(u'|')
                  .toStdString());
}

TEST(CurrentHint, OnlyControlsWithTheirDisplayOnShowAWindow) {
    HintManager hints;
    Board b;
    b.window.show();
    b.bare->setToolTip(QStringLiteral("not ours"));

    const struct {
        QWidget* control;
        bool shows;
        QString shown;
    } cases[] = {
        {b.free, true, QStringLiteral(" Spanish\n hint ")},
        {b.caption, false, QString()},
        {b.green, false, QString()},
        {b.split, true, QStringLiteral("short")},
        {b.bare, false, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control->metaObject()->className());
        // The pointer resting, as the application reports it.
        QHelpEvent rest(QEvent::ToolTip, QPoint(2, 2), c.control->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(c.control, &rest);
        EXPECT_EQ(showing(hints), c.shows);
        EXPECT_EQ(shownText(hints), c.shown);
    }
    EXPECT_EQ(hints.currentHint(), QString()); // the bare control was the last pointed at

    // The key with no window still becomes the current hint, which is what shows its help note.
    EXPECT_FALSE(hints.rest(b.green, QPoint(1, 1)));
    EXPECT_EQ(hints.currentHint(), QStringLiteral("Green"));

    // Moving from a shown hint onto a part that shows none closes the window.
    ASSERT_TRUE(hints.rest(b.free, QPoint(1, 1)));
    hints.pointAt(b.caption);
    EXPECT_FALSE(showing(hints));
}

TEST(CurrentHint, SurvivesTheControlUnderThePointerGoingAway) {
    HintManager hints;
    auto doomed = std::make_unique<QWidget>();
    HintManager::setHint(doomed.get(), QStringLiteral("gone"), true);
    hints.pointAt(doomed.get());
    EXPECT_EQ(hints.currentHint(), QStringLiteral("gone"));
    doomed.reset();
    EXPECT_EQ(hints.currentControl(), nullptr);
    QWidget other;
    HintManager::setHint(&other, QStringLiteral("other"), false); // re-reads the vanished control
    hints.pointAt(&other);
    EXPECT_EQ(hints.currentHint(), QStringLiteral("other"));
}

} // namespace
