#pragma once
// Which printed page a comment line lands on, as the report prints them.
#include "core/report/CommentLines.h"
#include "core/report/PageGeometry.h"

#include <QString>

namespace CommentPages {

using CommentLines::pageOfLine;

// The printed comment line: 10-point text from 1280 page units across to as far from the right edge, on
// the narrowest printable width the report is made for, 190 mm (A4 less 10 mm a side). Printers with a
// wider printable area give a longer line, so whatever fits this one fits there.
inline constexpr double PageWidthUnits = PageGeometry::PageWidthUnits;
inline constexpr double LineLeftUnits = PageGeometry::CommentLeftUnits;
inline constexpr double NarrowestPrintableMillimetres = 190;
inline constexpr double PrintedPoints = 10;
// The printed line's length in ems of the printed font.
inline constexpr double PrintedLineEms = (PageWidthUnits - 2 * LineLeftUnits) / PageWidthUnits *
                                         (NarrowestPrintableMillimetres / 25.4 * 72) / PrintedPoints;
// The memo shows the comments in the printed font and wraps them 2 % short of the printed line's
// length, so a line as the memo shows it always fits the printed line.
inline constexpr int MemoFontPixels = 13;
inline constexpr int MemoWrapPixels = static_cast<int>(PrintedLineEms * MemoFontPixels * 0.98);

// The counter the notes dialog shows: the caret's page over the pages that `lineCount` lines take.
QString counterText(int caretLine, int lineCount);

} // namespace CommentPages
