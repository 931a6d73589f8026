// The page arithmetic of the comments, as the notes dialog counts and the report prints them.
#include "core/report/CommentPages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CommentPages, LinesFillTwentyFiveThenFiftyFivePerPage) {
    struct Case {
        int line, page;
    };
    for (const Case c : {Case{0, 1}, {24, 1}, {25, 2}, {79, 2}, {80, 3}, {134, 3}, {135, 4}})
        EXPECT_EQ(CommentPages::pageOfLine(c.line), c.page) << "line " << c.line;
}

TEST(CommentPages, CounterShowsCaretPageOverTotal) {
    struct Case {
        int caret, lines;
        const char* text;
    };
    for (const Case c : {Case{0, 0, "Page 1/1"},
                         {24, 25, "Page 1/1"},
                         {25, 26, "Page 2/2"},
                         {80, 81, "Page 3/3"},
                         {0, 81, "Page 1/3"},
                         // the empty line after the 25th is not counted yet
                         {25, 25, "Page 2/1"},
                         {32767, 32768, "Page 597/597"}})
        EXPECT_EQ(CommentPages::counterText(c.caret, c.lines).toStdString(), c.text)
            << c.caret << " of " << c.lines;
}

} // namespace
