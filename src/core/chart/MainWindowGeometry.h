#pragma once
// The main window's fixed places and sizes, one table per panel, in pixels from the panel's left and top.
#include <array>

namespace MainWindowGeometry {

struct Rect {
    int left, top, width, height;
};

inline constexpr int DesignWidth = 889, DesignHeight = 682;

// Panel3, the toolbar, and its buttons from left to right: SpeedButton1, 4, 2, 3, 8, 5, 7.
inline constexpr int ToolbarHeight = 42;
inline constexpr int ToolButtonTop = 5, ToolButtonSide = 32, ToolButtonIcon = 24;
inline constexpr std::array<int, 7> ToolButtonLefts = {7, 38, 69, 100, 131, 162, 193};
inline constexpr std::array<const char*, 7> ToolButtonIcons = {
    "application-exit", "document-new",       "help-about",    "help-contents",
    "document-edit",    "dialog-information", "document-print"};

// Panel5, the settings at the toolbar's right end.
inline constexpr int SettingsWidth = 469;
inline constexpr Rect AreaCaption{5, 13, 0, 0};
inline constexpr Rect AreaCombo{74, 7, 160, 28};
inline constexpr Rect GroupCaption{247, 13, 0, 0};
inline constexpr Rect GroupCombo{292, 7, 160, 28};
inline constexpr int ComboItemHeight = 20;

// Panel2, the factor rows.
inline constexpr int FactorPanelDesignWidth = 224, FactorPanelWidth = 235;
struct FactorRowPlace {
    int captionTop, editTop, rangeTop;
};
inline constexpr std::array<FactorRowPlace, 10> FactorRows = {{{19, 16, 23},
                                                               {66, 63, 70},
                                                               {119, 109, 116},
                                                               {166, 156, 163},
                                                               {212, 202, 209},
                                                               {252, 249, 257},
                                                               {307, 295, 302},
                                                               {346, 342, 349},
                                                               {390, 388, 395},
                                                               {438, 435, 442}}};
inline constexpr int CaptionLeft = 11, EditLeft = 129, SpinLeft = 155, RangeLeft = 187;
inline constexpr int CaptionWidth = 116, CaptionHeight = 34;
inline constexpr int EditWidth = 28, EditHeight = 37, SpinWidth = 25, SpinHeight = 37;

// Panel4, the chart area.
inline constexpr Rect Bevel1{-1, -19, 196, 158};
inline constexpr Rect IdentBlock{4, 4, 183, 131};
inline constexpr int IdentLabelLeft = 6;
inline constexpr std::array<int, 4> IdentLabelTops = {10, 42, 75, 107};
inline constexpr int LegendLeft = 8, LegendWidth = 185, LegendHeight = 183;
inline constexpr int PlaceholderWidth = 218, PlaceholderHeight = 131;
inline constexpr int PlaceholderLineTop = 6, PlaceholderLineStep = 24, PlaceholderLineHeight = 20;

// Panel6, the legend: entry panels green, blue, red, light blue, yellow.
struct LegendEntryPlace {
    Rect panel;
    int swatchTop, captionTop, captionHeight;
};
inline constexpr std::array<LegendEntryPlace, 5> LegendEntries = {{{{8, 5, 173, 38}, 9, 3, 32},
                                                                   {{8, 58, 171, 29}, 4, 7, 16},
                                                                   {{8, 88, 171, 28}, 4, 6, 16},
                                                                   {{8, 118, 171, 25}, 2, 5, 16},
                                                                   {{8, 149, 171, 25}, 2, 5, 16}}};
inline constexpr int SwatchLeft = 3, SwatchSide = 21, LegendCaptionLeft = 34, LegendCaptionRight = 2;

// The help notes, children of the window; their tops follow the window height.
inline constexpr int GreenNoteWidth = 213, GreenNoteHeight = 97;
inline constexpr int YellowNoteLeft = 198, YellowNoteWidth = 329, YellowNoteHeight = 61;

} // namespace MainWindowGeometry
