#pragma once
// Which printed page a comment line lands on: the first page holds 25 comment lines, every further
// page 55, as the report prints them.
#include <QString>

namespace CommentPages {

inline constexpr int FirstPageLines = 25;
inline constexpr int FurtherPageLines = 55;

// Page (from 1) of the zero-based comment line.
constexpr int PageOfLine(int line) {
    return line < FirstPageLines ? 1 : (line - FirstPageLines) / FurtherPageLines + 2;
}

// The counter the notes dialog shows: the caret's page over the pages that `lineCount` lines take.
QString CounterText(int caretLine, int lineCount);

} // namespace CommentPages
