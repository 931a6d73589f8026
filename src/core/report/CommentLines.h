#pragma once
// How many comment lines each printed page holds: the first page 25 under the chart and the factor table,
// every continuation page 55. The notes dialog counts pages by the same numbers.

namespace CommentLines {

inline constexpr int FirstPageLines = 25;
inline constexpr int FurtherPageLines = 55;

// Page (from 1) of the zero-based comment line.
constexpr int pageOfLine(int line) {
    return line < FirstPageLines ? 1 : (line - FirstPageLines) / FurtherPageLines + 2;
}

} // namespace CommentLines
