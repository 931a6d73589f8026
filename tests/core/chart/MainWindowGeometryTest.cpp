// The main window's place tables hold together: every control lies inside its panel and the rows and
// entries stack without covering one another, so a changed figure that breaks the window fails here.
#include "core/chart/MainWindowGeometry.h"

#include <gtest/gtest.h>

namespace {

namespace G = MainWindowGeometry;

int right(const G::Rect& r) {
    return r.left + r.width;
}
int bottom(const G::Rect& r) {
    return r.top + r.height;
}

TEST(MainWindowGeometry, ToolbarButtonsAndSettingsFitTheToolbar) {
    EXPECT_LE(G::ToolButtonIcon, G::ToolButtonSide);
    EXPECT_LE(G::ToolButtonTop + G::ToolButtonSide, G::ToolbarHeight);
    for (std::size_t i = 1; i < G::ToolButtonLefts.size(); ++i) {
        // Neighbouring buttons share at most the one line between their frames.
        EXPECT_GE(G::ToolButtonLefts[i], G::ToolButtonLefts[i - 1] + G::ToolButtonSide - 1) << i;
        EXPECT_EQ(G::ToolButtonLefts[i] - G::ToolButtonLefts[i - 1],
                  G::ToolButtonLefts[1] - G::ToolButtonLefts[0])
            << i;
    }
    // The settings sit at the toolbar's right end, clear of the buttons on a window of the design's width.
    EXPECT_LE(G::ToolButtonLefts.back() + G::ToolButtonSide, G::DesignWidth - G::SettingsWidth);
    for (const G::Rect& combo : {G::AreaCombo, G::GroupCombo}) {
        EXPECT_GE(combo.top, 0);
        EXPECT_LE(bottom(combo), G::ToolbarHeight);
        EXPECT_LE(G::ComboItemHeight, combo.height);
    }
    // Caption, combo, caption, combo from left to right, inside the settings panel.
    EXPECT_LT(G::AreaCaption.left, G::AreaCombo.left);
    EXPECT_LT(right(G::AreaCombo), G::GroupCaption.left);
    EXPECT_LT(G::GroupCaption.left, G::GroupCombo.left);
    EXPECT_LE(right(G::GroupCombo), G::SettingsWidth);
}

TEST(MainWindowGeometry, FactorRowsStackTopToBottomInsideTheirPanel) {
    for (std::size_t i = 0; i < G::FactorRows.size(); ++i) {
        const G::FactorRowPlace& row = G::FactorRows[i];
        EXPECT_GE(row.captionTop, 0) << "row " << i + 1;
        if (i + 1 < G::FactorRows.size()) {
            const G::FactorRowPlace& next = G::FactorRows[i + 1];
            EXPECT_LE(row.captionTop + G::CaptionHeight, next.captionTop) << "row " << i + 1;
            EXPECT_LE(row.editTop + G::EditHeight, next.editTop) << "row " << i + 1;
            EXPECT_LT(row.rangeTop, next.rangeTop) << "row " << i + 1;
        }
        // The range reads beside the box, not above or below it.
        EXPECT_GE(row.rangeTop, row.editTop) << "row " << i + 1;
        EXPECT_LT(row.rangeTop, row.editTop + G::EditHeight) << "row " << i + 1;
    }
    // Caption, box, arrows and range from left to right; the arrows may lie over the box's right frame.
    EXPECT_LE(G::CaptionLeft + G::CaptionWidth, G::EditLeft);
    EXPECT_GT(G::SpinLeft, G::EditLeft + G::EditWidth / 2);
    EXPECT_LE(G::SpinLeft + G::SpinWidth, G::RangeLeft);
    EXPECT_LT(G::RangeLeft, G::FactorPanelDesignWidth);
    EXPECT_LE(G::FactorPanelDesignWidth, G::FactorPanelWidth);
    // All ten rows fit the window of the design's height below the toolbar.
    EXPECT_LE(G::FactorRows.back().editTop + G::EditHeight, G::DesignHeight - G::ToolbarHeight);
}

TEST(MainWindowGeometry, LegendEntriesStackInsideTheLegend) {
    int below = 0;
    for (std::size_t i = 0; i < G::LegendEntries.size(); ++i) {
        const G::LegendEntryPlace& entry = G::LegendEntries[i];
        EXPECT_GE(entry.panel.top, below) << "entry " << i;
        EXPECT_GE(entry.panel.left, 0) << "entry " << i;
        EXPECT_LE(right(entry.panel), G::LegendWidth) << "entry " << i;
        EXPECT_LE(bottom(entry.panel), G::LegendHeight) << "entry " << i;
        EXPECT_GE(entry.swatchTop, 0) << "entry " << i;
        EXPECT_LE(entry.swatchTop + G::SwatchSide, entry.panel.height) << "entry " << i;
        EXPECT_GE(entry.captionTop, 0) << "entry " << i;
        EXPECT_LE(entry.captionTop + entry.captionHeight, entry.panel.height) << "entry " << i;
        EXPECT_GT(entry.panel.width - G::LegendCaptionLeft - G::LegendCaptionRight, 0) << "entry " << i;
        below = bottom(entry.panel);
    }
    EXPECT_LE(G::SwatchLeft + G::SwatchSide, G::LegendCaptionLeft);
}

TEST(MainWindowGeometry, IdentificationPlaceholderAndNotesKeepTheirLines) {
    // The identification block lies inside its frame, its four captions top to bottom inside it.
    EXPECT_GE(G::IdentBlock.left, G::Bevel1.left);
    EXPECT_GE(G::IdentBlock.top, G::Bevel1.top);
    EXPECT_LE(right(G::IdentBlock), right(G::Bevel1));
    EXPECT_LE(bottom(G::IdentBlock), bottom(G::Bevel1));
    for (std::size_t i = 1; i < G::IdentLabelTops.size(); ++i)
        EXPECT_LT(G::IdentLabelTops[i - 1], G::IdentLabelTops[i]) << i;
    EXPECT_LT(G::IdentLabelTops.back(), G::IdentBlock.height);
    // The placeholder's five lines, one under the other, inside the placeholder.
    EXPECT_GE(G::PlaceholderLineStep, G::PlaceholderLineHeight);
    EXPECT_LE(G::PlaceholderLineTop + 4 * G::PlaceholderLineStep + G::PlaceholderLineHeight,
              G::PlaceholderHeight);
    // The yellow note fits a window of the design's width.
    EXPECT_LE(G::YellowNoteLeft + G::YellowNoteWidth, G::DesignWidth);
}

} // namespace
