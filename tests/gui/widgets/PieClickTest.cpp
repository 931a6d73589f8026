#include "PieTestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A 200 x 200 chart of two halves: A above (pulled up by 10 pixels), B below, each with its object.
class PieClick : public ::testing::Test {
protected:
    void SetUp() override {
        pie.resize(200, 200);
        pie.LoadValues(std::vector<TTextLine>{{"50 A", &a}, {"50 B", &b}});
    }
    void SetHandler() {
        pie.OnDblClick = [this](QObject* sender) {
            ++calls;
            senders.push_back(sender);
            selectedDuringCall = pie.SelectedObject();
        };
    }

    QObject a, b;
    PieChart pie;
    int calls = 0;
    std::vector<QObject*> senders;
    QObject* selectedDuringCall = nullptr;
};

} // namespace

TEST_F(PieClick, PressRecordsThePositionOnly) {
    SetHandler();
    QTest::mousePress(&pie, Qt::LeftButton, {}, QPoint(37, 151));
    EXPECT_EQ(pie.MouseDownX(), 37);
    EXPECT_EQ(pie.MouseDownY(), 151);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(pie.SelectedObject(), nullptr);
}

TEST_F(PieClick, HitSectorSelectsItsObjectAndCallsTheHandlerOnce) {
    SetHandler();
    const struct {
        QPoint at;
        QObject* selected;
    } cases[] = {
        {{100, 150}, &b}, // lower half
        {{60, 60}, &a},   // upper half
        {{100, 15}, &a},  // only the pulled-out sector reaches up here
    };
    int expectedCalls = 0;
    for (const auto& c : cases) {
        QTest::mouseDClick(&pie, Qt::LeftButton, {}, c.at);
        ++expectedCalls;
        EXPECT_EQ(calls, expectedCalls) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(pie.SelectedObject(), c.selected);
        EXPECT_EQ(selectedDuringCall, c.selected) << "selected before the handler runs";
        EXPECT_EQ(senders.back(), &pie);
        EXPECT_EQ(pie.MouseDownX(), c.at.x());
        EXPECT_EQ(pie.MouseDownY(), c.at.y());
    }
}

TEST_F(PieClick, NothingHappensOffTheSectorsOrWithoutAHandler) {
    SetHandler();
    for (const QPoint miss : {QPoint(2, 2), QPoint(100, 95), QPoint(199, 100), QPoint(100, 190)}) {
        QTest::mouseDClick(&pie, Qt::LeftButton, {}, miss);
        EXPECT_EQ(calls, 0) << miss.x() << "," << miss.y();
        EXPECT_EQ(pie.SelectedObject(), nullptr);
    }

    pie.OnDblClick = nullptr;
    QTest::mouseDClick(&pie, Qt::LeftButton, {}, QPoint(100, 150));
    EXPECT_EQ(pie.SelectedObject(), nullptr);

    SetHandler();
    pie.LoadValues(QStringList{});
    QTest::mouseDClick(&pie, Qt::LeftButton, {}, QPoint(100, 150));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(pie.SelectedObject(), nullptr);
}

TEST_F(PieClick, HandlerMayReloadTheChart) {
    pie.OnDblClick = [this](QObject*) {
        ++calls;
        pie.LoadValues(QStringList{"1 Other"});
        pie.OnDblClick = nullptr;
    };
    QTest::mouseDClick(&pie, Qt::LeftButton, {}, QPoint(100, 150));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(pie.SelectedObject(), &b);
    EXPECT_EQ(pie.Values().Count(), 1u);
}
