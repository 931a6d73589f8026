/*
 * Sends mouse events to a small two-sector chart and checks which object ends up selected and how
 * often the double-click signal comes. The fixture loads the chart before each test, and a test
 * calls listen() when it wants the signal counted. The slot also notes the selection it sees,
 * which shows whether the chart selects before it signals.
 */
#include "PieTestSupport.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A 200 x 200 chart of two halves: A above (pulled up by 10 pixels), B below, each with its object.
class PieClick : public ::testing::Test {
protected:
    void SetUp() override {
        m_pie.resize(200, 200);
        m_pie.loadValues(std::vector<SourceLine>{{"50 A", &m_a}, {"50 B", &m_b}});
    }
    void listen() {
        // The connection is kept so that a test can cut it later. The slot reads the selection
        // during the signal, since a check after the click could not tell which came first.
        m_listening = QObject::connect(&m_pie, &PieChart::doubleClicked, &m_pie, [this] {
            ++m_calls;
            m_selectedDuringCall = m_pie.selectedObject();
        });
    }

    // Declared before the chart, so they are destroyed after it.
    QObject m_a, m_b;
    PieChart m_pie;
    QMetaObject::Connection m_listening;
    int m_calls = 0;
    QObject* m_selectedDuringCall = nullptr;
};

} // namespace

TEST_F(PieClick, PressRecordsThePositionOnly) {
    listen();
    QTest::mousePress(&m_pie, Qt::LeftButton, {}, QPoint(37, 151));
    EXPECT_EQ(m_pie.mouseDownX(), 37);
    EXPECT_EQ(m_pie.mouseDownY(), 151);
    EXPECT_EQ(m_calls, 0);
    EXPECT_EQ(m_pie.selectedObject(), nullptr);
}

TEST_F(PieClick, HitSectorSelectsItsObjectAndSignalsOnce) {
    listen();
    const struct {
        QPoint at;
        QObject* selected;
    } cases[] = {
        {{100, 150}, &m_b}, // lower half
        {{60, 60}, &m_a},   // upper half
        {{100, 15}, &m_a},  // only the pulled-out sector reaches up here
    };
    // The total grows by exactly one per double-click, so a missing or a repeated signal fails at
    // the click that caused it.
    int expectedCalls = 0;
    for (const auto& c : cases) {
        QTest::mouseDClick(&m_pie, Qt::LeftButton, {}, c.at);
        ++expectedCalls;
        EXPECT_EQ(m_calls, expectedCalls) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(m_pie.selectedObject(), c.selected);
        EXPECT_EQ(m_selectedDuringCall, c.selected) << "selected before the signal";
        EXPECT_EQ(m_pie.mouseDownX(), c.at.x());
        EXPECT_EQ(m_pie.mouseDownY(), c.at.y());
    }
}

TEST_F(PieClick, NothingHappensOffTheSectorsOrWithoutAListener) {
    listen();
    // The centre is (100, 100) and A's tip is pulled up to (100, 90), so (100, 95) falls in the
    // gap between the halves. The other three points lie outside the rims.
    for (const QPoint miss : {QPoint(2, 2), QPoint(100, 95), QPoint(199, 100), QPoint(100, 190)}) {
        QTest::mouseDClick(&m_pie, Qt::LeftButton, {}, miss);
        EXPECT_EQ(m_calls, 0) << miss.x() << "," << miss.y();
        EXPECT_EQ(m_pie.selectedObject(), nullptr);
    }

    QObject::disconnect(m_listening);
    // This point hit B in the test above. With no slot connected, not even the selection changes.
    QTest::mouseDClick(&m_pie, Qt::LeftButton, {}, QPoint(100, 150));
    EXPECT_EQ(m_pie.selectedObject(), nullptr);

    listen();
    m_pie.loadValues(QStringList{});
    QTest::mouseDClick(&m_pie, Qt::LeftButton, {}, QPoint(100, 150));
    EXPECT_EQ(m_calls, 0);
    EXPECT_EQ(m_pie.selectedObject(), nullptr);
}

TEST_F(PieClick, ASlotMayReloadTheChartAndDisconnectItself) {
    m_listening = QObject::connect(&m_pie, &PieChart::doubleClicked, &m_pie, [this] {
        ++m_calls;
        // The chart's values are replaced while its own signal is still being delivered. The
        // selection was made before the signal and must survive the reload.
        m_pie.loadValues(QStringList{"1 Other"});
        QObject::disconnect(m_listening);
    });
    QTest::mouseDClick(&m_pie, Qt::LeftButton, {}, QPoint(100, 150));
    EXPECT_EQ(m_calls, 1);
    EXPECT_EQ(m_pie.selectedObject(), &m_b);
    EXPECT_EQ(m_pie.values().count(), 1u);
    // Gone with the slot: the next double-click selects nothing new.
    QTest::mouseDClick(&m_pie, Qt::LeftButton, {}, QPoint(100, 150));
    EXPECT_EQ(m_calls, 1);
    EXPECT_EQ(m_pie.selectedObject(), &m_b);
}
