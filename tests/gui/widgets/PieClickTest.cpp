#include "PieTestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A 200 x 200 chart of two halves: A above (pulled up by 10 pixels), B below, each with its object.
class PieClick : public ::testing::Test {
protected:
    void SetUp() override {
        m_pie.resize(200, 200);
        m_pie.loadValues(std::vector<TTextLine>{{"50 A", &m_a}, {"50 B", &m_b}});
    }
    void setHandler() {
        m_pie.onDblClick = [this](QObject* sender) {
            ++m_calls;
            m_senders.push_back(sender);
            m_selectedDuringCall = m_pie.selectedObject();
        };
    }

    QObject m_a, m_b;
    PieChart m_pie;
    int m_calls = 0;
    std::vector<QObject*> m_senders;
    QObject* m_selectedDuringCall = nullptr;
};

} // namespace

TEST_F(PieClick, PressRecordsThePositionOnly) {
    setHandler();
    QTest::mousePress(&m_pie, Qt::LeftButton, {}, QPoint(37, 151));
    EXPECT_EQ(m_pie.mouseDownX(), 37);
    EXPECT_EQ(m_pie.mouseDownY(), 151);
    EXPECT_EQ(m_calls, 0);
    EXPECT_EQ(m_pie.selectedObject(), nullptr);
}

TEST_F(PieClick, HitSectorSelectsItsObjectAndCallsTheHandlerOnce) {
    setHandler();
    const struct {
        QPoint at;
        QObject* selected;
    } cases[] = {
        {{100, 150}, &m_b}, // lower half
        {{60, 60}, &m_a},   // upper half
        {{100, 15}, &m_a},  // only the pulled-out sector reaches up here
    };
    int expectedCalls = 0;
    for (const auto& c : cases) {
        QTest::mouseDClick(&m_pie, Qt::LeftButton, {}, c.at);
        ++expectedCalls;
        EXPECT_EQ(m_calls, expectedCalls) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(m_pie.selectedObject(), c.selected);
        EXPECT_EQ(m_selectedDuringCall, c.selected) << "selected before the handler runs";
        EXPECT_EQ(m_senders.back(), &m_pie);
        EXPECT_EQ(m_pie.mouseDownX(), c.at.x());
        EXPECT_EQ(m_pie.mouseDownY(), c.at.y());
    }
}

TEST_F(PieClick, NothingHappensOffTheSectorsOrWithoutAHandler) {
    setHandler();
    for (const QPoint miss : {QPoint(2, 2), QPoint(100, 95), QPoint(199, 100), QPoint(100, 190)}) {
        QTest::mouseDClick(&m_pie, Qt::LeftButton, {}, miss);
        EXPECT_EQ(m_calls, 0) << miss.x() << "," << miss.y();
        EXPECT_EQ(m_pie.selectedObject(), nullptr);
    }

    m_pie.onDblClick = nullptr;
    QTest::mouseDClick(&m_pie, Qt::LeftButton, {}, QPoint(100, 150));
    EXPECT_EQ(m_pie.selectedObject(), nullptr);

    setHandler();
    m_pie.loadValues(QStringList{});
    QTest::mouseDClick(&m_pie, Qt::LeftButton, {}, QPoint(100, 150));
    EXPECT_EQ(m_calls, 0);
    EXPECT_EQ(m_pie.selectedObject(), nullptr);
}

TEST_F(PieClick, HandlerMayReloadTheChart) {
    m_pie.onDblClick = [this](QObject*) {
        ++m_calls;
        m_pie.loadValues(QStringList{"1 Other"});
        m_pie.onDblClick = nullptr;
    };
    QTest::mouseDClick(&m_pie, Qt::LeftButton, {}, QPoint(100, 150));
    EXPECT_EQ(m_calls, 1);
    EXPECT_EQ(m_pie.selectedObject(), &m_b);
    EXPECT_EQ(m_pie.values().count(), 1u);
}
