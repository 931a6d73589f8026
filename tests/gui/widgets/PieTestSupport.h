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
inline QStringList mainLines() {
    return {"78.82 79%", "3.31 3%", "7.66 8%", "5.10 5%", "5.10 5%"};
}

// Colours and font as the main window's form sets them.
inline void styleAsMainWindow(PieChart& pie) {
    pie.setColour1(QColor(100, 169, 50));
    pie.setColour2(Qt::yellow);
    pie.setColour3(QColor(117, 219, 249));
    pie.setColour4(QColor(255, 102, 102));
    pie.setColour5(QColor(102, 102, 255));
    pie.setColour6(QColor(255, 224, 255));
    pie.setFont(Fonts::sansPixels(20));
}

// The chart alone on a transparent image: whatever is not transparent, the chart drew.
inline QImage render(PieChart& pie) {
    QImage image(pie.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    pie.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

inline QPoint along(QPointF centre, double angle, double radius) {
    return {static_cast<int>(std::floor(centre.x() + std::cos(angle) * radius)),
            static_cast<int>(std::floor(centre.y() - std::sin(angle) * radius))};
}

inline bool isTransparent(const QImage& image, QPoint p) {
    return qAlpha(image.pixel(p)) == 0;
}

// Each test starts from a known display depth and leaves the shared value as it found it.
class DisplayDepth : public ::testing::Test {
protected:
    void SetUp() override { m_saved = PieChart::displayBitsPerPixel; }
    void TearDown() override { PieChart::displayBitsPerPixel = m_saved; }

private:
    std::int16_t m_saved = 0;
};

} // namespace PieTest
