// The five sector colours against their RGB triples, in share order.
#include "core/chart/SectorColours.h"

#include <gtest/gtest.h>

namespace {

TEST(SectorColours, RgbTriplesInShareOrder) {
    const struct {
        const char* name;
        QRgb colour;
        int red, green, blue;
    } rows[] = {{"green", SectorColours::Green, 100, 169, 50},
                {"blue", SectorColours::Blue, 102, 102, 255},
                {"red", SectorColours::Red, 255, 102, 102},
                {"light blue", SectorColours::LightBlue, 117, 219, 249},
                {"yellow", SectorColours::Yellow, 255, 255, 0}};
    // The loop indexes InShareOrder by row, so a shorter array must stop the test before it is
    // read past its end.
    ASSERT_EQ(std::size(rows), SectorColours::InShareOrder.size());
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto& r = rows[i];
        EXPECT_EQ(qRed(r.colour), r.red) << r.name;
        EXPECT_EQ(qGreen(r.colour), r.green) << r.name;
        EXPECT_EQ(qBlue(r.colour), r.blue) << r.name;
        // A colour written without its top byte has alpha 0 and would still pass the three channel
        // checks.
        EXPECT_EQ(qAlpha(r.colour), 255) << r.name;
        // Catches two correct colours that have changed places in the array.
        EXPECT_EQ(SectorColours::InShareOrder[i], r.colour) << r.name;
    }
}

} // namespace
