/*
 * Drives the main window by keyboard and measures its texts and help notes. Key clicks on a
 * factor's edit, or on whatever holds the focus, step the scores, and the result is read back from
 * the edit, from RiskModel or from the pie being shown. The two later tests resize the window and
 * let pending events run before they look at any geometry, as positions read earlier could still
 * be the old ones.
 */
#include "TextFit.h"
#include "support/WindowFixture.h"

#include "core/model/RiskModel.h"
#include "gui/dialogs/AboutDialog.h"
#include "gui/dialogs/HelpDialog.h"
#include "gui/widgets/SpinButton.h"

#include <QPlainTextEdit>

namespace {

using KeyboardAndTexts = WindowSetTest;

struct KeyWalk {
    int factor;
    Qt::Key key;
    int presses;
    const char* expected;
};

// Up and Down in a factor's edit step it through the same routine as the arrows: blank, 0, ... maximum.
TEST_F(KeyboardAndTexts, UpAndDownInAFactorEditStepThatFactor) {
    // Factor 10 starts at 1, the others here blank. Four Ups on factor 1 give 0, 1, 2, 3 and six
    // still give 3; three Downs on factor 10 give 0, blank and blank again.
    const KeyWalk walks[] = {
        {1, Qt::Key_Up, 1, "0"},    {1, Qt::Key_Up, 4, "3"},  {1, Qt::Key_Up, 6, "3"},
        {2, Qt::Key_Up, 5, "2"},    {9, Qt::Key_Up, 5, "2"},  {10, Qt::Key_Down, 1, "0"},
        {10, Qt::Key_Down, 3, " "}, {10, Qt::Key_Up, 1, "2"}, {5, Qt::Key_Down, 1, " "},
    };
    for (const KeyWalk& walk : walks) {
        form().newPatient(); // New: the start texts again
        QLineEdit* edit = maskEdit(walk.factor);
        edit->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < walk.presses; ++i)
            QTest::keyClick(edit, walk.key);
        EXPECT_EQ(text(walk.factor), QString::fromLatin1(walk.expected))
            << "factor " << walk.factor << " key " << walk.key;
        EXPECT_EQ(RiskModel::factorInput(static_cast<std::uint8_t>(walk.factor)), std::string(walk.expected))
            << "factor " << walk.factor;
        EXPECT_TRUE(edit->hasFocus());
    }
}

TEST_F(KeyboardAndTexts, ScoringWithTheKeyboardOnlyShowsThePie) {
    maskEdit(1)->setFocus(Qt::TabFocusReason);
    // Keys go to whatever has the focus, so a wrong tab order makes the next row's text fail. Nine
    // factors start blank; seven steps leave two blanks, few enough for the pie.
    for (int n = 1; n <= 7; ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        EXPECT_EQ(text(n), "0");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // the row's spin button
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // the next row's edit
    }
    EXPECT_TRUE(pieShown());
}

TEST_F(KeyboardAndTexts, NoFixedTextIsCutOffAtTheDesignSizeOrTheLargestWindow) {
    // Hidden notes and placeholder lines have their sizes all the same; show them to lay their text out.
    control<QPlainTextEdit>("Memo1")->show();
    control<QPlainTextEdit>("Memo2")->show();
    for (const QSize size : {QSize(889, 682), QSize(3840, 2160)}) {
        form().resize(size);
        QApplication::processEvents();
        for (QWidget* window : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(AboutBox),
                                static_cast<QWidget*>(HelpBox1)}) {
            // The boxes lay themselves out when shown.
            if (window != Form1) {
                window->show();
                EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
            }
            const QStringList problems = TextFit::clipped(window);
            // Hidden before the check, so that the next size shows the box afresh and has it lay
            // itself out again.
            if (window != Form1) window->hide();
            EXPECT_TRUE(problems.isEmpty()) << size.width() << " × " << size.height() << ":\n"
                                            << problems.join(QLatin1Char('\n')).toStdString();
        }
    }
}

TEST_F(KeyboardAndTexts, HelpNotesKeepTheirPlaces) {
    form().resize(1200, 900);
    QApplication::processEvents();
    EXPECT_EQ(control<QPlainTextEdit>("Memo1")->x(), control<QFrame>("Panel4")->x() + 17);
    EXPECT_EQ(control<QPlainTextEdit>("Memo2")->x(), 198);
    EXPECT_EQ(control<QPlainTextEdit>("Memo2")->y(),
              form().frameGeometry().height() - control<QPlainTextEdit>("Memo2")->height() - 35);
    // With a frame 900 high this is 900 - 190 + 25 = 735.
    EXPECT_EQ(control<QPlainTextEdit>("Memo1")->y(), form().frameGeometry().height() - (183 + 7) + 25);
}

} // namespace
