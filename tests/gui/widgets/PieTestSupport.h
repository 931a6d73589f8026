#pragma once
// Shared set-up of the pie chart tests: the main window's chart and a transparent rendering of it.

#include "core/text/Fonts.h"
#include "gui/widgets/PieChart.h"

#include <QImage>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace PieTest {

// The five lines the main window loads for all factors scored 1.
inline QStringList MainLines() {
    return {"78.82 79%", "3.31 3%", "7.66 8%", "5.10 5%", "5.10 5%"};
}

// Colours and font as the main window's form sets them.
inline void StyleAsMainWindow(PieChart& pie) {
    pie.SetColour1(QColor(100, 169, 50));
    pie.SetColour2(Qt::yellow);
    pie.SetColour3(QColor(117, 219, 249));
    pie.SetColour4(QColor(255, 102, 102));
    pie.SetColour5(QColor(102, 102, 255));
    pie.SetColour6(QColor(255, 224, 255));
    pie.setFont(Fonts::SansPixels(20));
}

// The chart alone on a transparent image: whatever is not transparent, the chart drew.
inline QImage Render(PieChart& pie) {
    QImage image(pie.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    pie.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

inline QPoint Along(QPointF centre, double angle, double radius) {
    return {static_cast<int>(std::floor(centre.x() + std::cos(angle) * radius)),
            static_cast<int>(std::floor(centre.y() - std::sin(angle) * radius))};
}

inline bool IsTransparent(const QImage& image, QPoint p) {
    return qAlpha(image.pixel(p)) == 0;
}

// Each test starts from a known display depth and leaves the shared value as it found it.
class DisplayDepth : public ::testing::Test {
protected:
    void SetUp() override { saved_ = PieChart::DisplayBitsPerPixel; }
    void TearDown() override { PieChart::DisplayBitsPerPixel = saved_; }

private:
    std::int16_t saved_ = 0;
};

} // namespace PieTest
