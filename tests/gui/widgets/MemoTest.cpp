// The memo's line list, caret line and scroll events.
#include "gui/widgets/CommentsEdit.h"
#include "support/NotesSupport.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

// The count is the number of line breaks, plus one if text follows the last break. So setLines()
// has to keep a list with one empty line apart from an empty list: the first counts 1, the second
// 0.
TEST(Memo, LinesRoundTripAndAnEmptyLastLineIsNotCounted) {
    CommentsEdit memo;
    const QStringList lists[] = {{},
                                 {QString()},
                                 {QStringLiteral("a")},
                                 {QStringLiteral("a"), QString()},
                                 {QString(), QString(), QString()},
                                 {QStringLiteral("a"), QString(), QStringLiteral("\tb ")}};
    for (const QStringList& lines : lists) {
        // One memo takes the lists in turn, so each call must also replace what the list before it
        // left.
        memo.setLines(lines);
        EXPECT_EQ(memo.lines(), lines) << lines.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(memo.lineCount(), lines.size());
    }
    struct Typed {
        const char* text;
        int count;
    };
    // "abc" has no break but some text and counts 1. "abc\n" has one break with nothing after it
    // and still counts 1, and "abc\n\n" counts 2.
    for (const Typed t : {Typed{"", 0}, {"abc", 1}, {"abc\n", 1}, {"abc\n\n", 2}, {"\n", 1}}) {
        memo.setPlainText(QString::fromLatin1(t.text));
        EXPECT_EQ(memo.lineCount(), t.count) << t.text;
    }
}

TEST(Memo, CaretLineIsTheLineOfTheSelectionStart) {
    CommentsEdit memo;
    memo.setLines({QStringLiteral("cero"), QStringLiteral("uno"), QStringLiteral("dos"), QString(),
                   QStringLiteral("cuatro")});
    const auto select = [&](int anchorBlock, int positionBlock) {
        QTextCursor cursor(memo.document()->findBlockByNumber(anchorBlock));
        cursor.setPosition(memo.document()->findBlockByNumber(positionBlock).position() + 1,
                           QTextCursor::KeepAnchor);
        memo.setTextCursor(cursor);
        return memo.caretLine();
    };
    EXPECT_EQ(memo.caretLine(), 0);
    EXPECT_EQ(select(2, 2), 2);
    EXPECT_EQ(select(4, 1), 1); // selected upwards
    EXPECT_EQ(select(1, 4), 1);
    EXPECT_EQ(memo.lastCaretLine(), 1);

    memo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
    memo.moveCursor(QTextCursor::Start);
    QTest::keyClick(&memo, Qt::Key_Down);
    QTest::keyClick(&memo, Qt::Key_Down);
    EXPECT_EQ(memo.caretLine(), 2);
    QTest::keyClick(&memo, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(memo.caretLine(), 2) << "selecting downwards keeps the start";

    QStringList many(40000, QStringLiteral("x"));
    memo.setLines(many);
    memo.moveCursor(QTextCursor::End);
    EXPECT_EQ(memo.caretLine(), 32767) << "beyond the 16-bit range the line sticks at its top";
}

TEST(Memo, ScrollEventsFollowTheirBar) {
    CommentsEdit memo;
    memo.resize(604, 243);
    memo.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QStringList lines(200, QStringLiteral("línea"));
    lines[5] = QString(400, QLatin1Char('w'));
    memo.setLines(lines);
    memo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));

    const QSignalSpy horizontal(&memo, &CommentsEdit::scrolledHorizontally);
    int vertical = 0;
    int top = -1;
    // A lambda counts here instead of a spy because the top line has to be read while the signal
    // is being delivered.
    QObject::connect(&memo, &CommentsEdit::scrolledVertically, &memo, [&] {
        ++vertical;
        // the line shown at the top, counted in lines as shown (the long line wraps)
        top = memo.lineAt(memo.cursorForPosition(QPoint(2, 2)).position());
    });

    QScrollBar* bar = memo.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    struct Step {
        QScrollBar* bar;
        QAbstractSlider::SliderAction action;
        int vertical, horizontal;
    };
    // The two numbers are running totals, not counts per step: the horizontal step leaves vertical
    // at 2.
    const Step steps[] = {{bar, QAbstractSlider::SliderPageStepAdd, 1, 0},
                          {bar, QAbstractSlider::SliderSingleStepAdd, 2, 0},
                          {memo.horizontalScrollBar(), QAbstractSlider::SliderSingleStepAdd, 2, 1}};
    for (const Step& step : steps) {
        top = -1;
        step.bar->triggerAction(step.action);
        // Pending events are handled before counting, so a signal that arrives through the event
        // loop is counted too, and so is an unwanted second one.
        QCoreApplication::processEvents();
        EXPECT_EQ(vertical, step.vertical);
        EXPECT_EQ(horizontal.count(), step.horizontal);
        if (step.bar == bar) {
            EXPECT_EQ(top, bar->value()) << "the view has moved when the event comes";
        }
    }

    // following the caret is not a scroll-bar message
    memo.moveCursor(QTextCursor::End);
    QCoreApplication::processEvents();
    EXPECT_GT(bar->value(), 0);
    // Still the two vertical steps from above, although the caret went to the last line.
    EXPECT_EQ(vertical, 2);
}

} // namespace
