/*
 * Clicks, types, hovers over and resizes the main window, then compares what its controls show
 * with RiskModel, CaseNotes, Texts and ChartLayout. A step on a spin arrow has to arrive both in
 * the row's edit and in RiskModel, whose shares come back as the pie's lines or, with too many
 * blanks, give way to the placeholder. Some tests change the model behind the window, so that a
 * refresh, or the lack of one, can be seen. Answers to modal boxes are queued before the action
 * that opens the box.
 */
#include "support/WindowFixture.h"

#include "core/chart/ChartLines.h"
#include "core/model/RiskModel.h"
#include "core/text/Texts.h"
#include "gui/dialogs/NotesDialog.h"
#include "gui/widgets/HintManager.h"
#include "gui/widgets/PieChart.h"
#include "gui/widgets/SpinButton.h"
#include "support/FindControl.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

#include <string>

namespace {

using MainWindowTest = WindowSetTest;

void up(int n) {
    QTest::mouseClick(spinButton(n)->upButton(), Qt::LeftButton);
}
void down(int n) {
    QTest::mouseClick(spinButton(n)->downButton(), Qt::LeftButton);
}

// Reads the lines the chart widget holds at present; set against modelLines() they tell whether
// the chart was refreshed after the last change of the model.
QStringList pieLines() {
    QStringList lines;
    const ValueLines& values = control<PieChart>("PieFlytt1")->values();
    for (std::size_t i = 0; i < values.count(); ++i)
        lines << values.strings(i);
    return lines;
}

// Builds the lines afresh from the model's present shares. The order of the five shares has to
// match the one the window uses, or equal shares would still compare as different.
QStringList modelLines() {
    return ChartLines::build({RiskModel::chanceShare(), RiskModel::dietShare(), RiskModel::bacteriaShare(),
                              RiskModel::susceptibilityShare(), RiskModel::circumstancesShare()});
}

// With a maximum of 3 the way up reads 0, 1, 2, 3, 3 and the way down 2, 1, 0, blank, blank. The
// one step too many at either end shows that the score stops there and does not wrap round.
TEST_F(MainWindowTest, SpinArrowsWalkEachScoreBetweenBlankAndItsMaximum) {
    for (int n = 1; n <= 10; ++n) {
        // FactorMaximum is indexed by the factor's own number, from 1, while Texts::Factors counts
        // from 0.
        const int maximum = RiskModel::FactorMaximum[static_cast<std::size_t>(n)];
        if (n == 10) {
            down(n); // factor 10 starts at "1"
            EXPECT_EQ(text(n), "0");
            down(n);
        }
        ASSERT_EQ(text(n), " ") << n;
        for (int step = 0; step <= maximum + 1; ++step) {
            up(n);
            const QString expected = QString::number(std::min(step, maximum));
            EXPECT_EQ(text(n), expected) << "factor " << n << " up " << step;
            EXPECT_EQ(QString::fromStdString(RiskModel::factorInput(static_cast<std::uint8_t>(n))), expected);
        }
        EXPECT_TRUE(maskEdit(n)->hasFocus());
        for (int step = maximum - 1; step >= -2; --step) {
            down(n);
            const QString expected = step >= 0 ? QString::number(step) : QStringLiteral(" ");
            EXPECT_EQ(text(n), expected) << "factor " << n << " down to " << step;
            EXPECT_EQ(QString::fromStdString(RiskModel::factorInput(static_cast<std::uint8_t>(n))), expected);
        }
    }
    // The walks leave their rows blank, factor 10 included, so the count is one higher than the
    // nine blanks of a new patient.
    EXPECT_EQ(RiskModel::blankCount(), 10);
}

TEST_F(MainWindowTest, HoldingAnArrowWalksTheScoreToItsEndAndStays) {
    // This local hides the function up() for the rest of the test.
    QToolButton* up = spinButton(2)->upButton();
    QTest::mousePress(up, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([] { return text(2) == "2"; }, 10000));
    // The button is still held at the maximum; two repeat intervals and a little more give a
    // running repeat the time to step past it, which the checks below would notice.
    QTest::qWait(2 * SpinButton::RepeatInterval + 50);
    QTest::mouseRelease(up, Qt::LeftButton);
    EXPECT_EQ(text(2), "2");
    EXPECT_EQ(RiskModel::factorInput(2), "2");
}

TEST_F(MainWindowTest, UpAndDownKeysOnAFocusedSpinButtonStepItsRow) {
    SpinButton* spin = spinButton(4);
    spin->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(spin->hasFocus());
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(text(4), "0");
    // The step put the focus on the row's edit, as a click does.
    EXPECT_TRUE(maskEdit(4)->hasFocus());
    // The keys are sent to the spin button itself, although the edit has the focus by now. The
    // score goes from 0 to 1 to 2, and the Down takes it back to 1.
    QTest::keyClick(spin, Qt::Key_Up);
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(text(4), "2");
    QTest::keyClick(spin, Qt::Key_Down);
    EXPECT_EQ(text(4), "1");
    EXPECT_EQ(RiskModel::factorInput(4), "1");
}

TEST_F(MainWindowTest, TypingIntoAFactorBoxChangesNothing) {
    // 2 lies within factor 1's range, so it is the typing that is refused and not the value.
    // Backspace would otherwise delete the blank, which is a space and not an empty text.
    QTest::keyClicks(maskEdit(1), "2");
    QTest::keyClick(maskEdit(1), Qt::Key_Backspace);
    EXPECT_EQ(text(1), " ");
    EXPECT_EQ(RiskModel::factorInput(1), " ");
}

TEST_F(MainWindowTest, TabRunsEditThenSpinButtonRowByRow) {
    maskEdit(1)->setFocus(Qt::TabFocusReason);
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(QApplication::focusWidget(), maskEdit(n)) << n;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), spinButton(n)) << n;
        // No Tab after the last spin button: where the focus goes beyond row 10 is no part of this
        // test.
        if (n < 10) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

// Factor 10 starts at 1 and counts as the first score, so six steps make seven: 10 - 1 - 6 = 3
// blanks, and the pie shows. One blank more, the fourth, brings the placeholder back.
TEST_F(MainWindowTest, PieAppearsAtTheSeventhScoreAndHidesAtTheFourthBlank) {
    for (int n = 1; n <= 6; ++n) {
        // Checked before the step, so the last pass still finds the placeholder with five steps
        // done and four blanks left.
        EXPECT_TRUE(placeholderShown()) << "before factor " << n;
        EXPECT_TRUE(commandsDisabled());
        up(n);
    }
    EXPECT_EQ(RiskModel::blankCount(), 3);
    EXPECT_TRUE(pieShown());
    EXPECT_TRUE(commandsEnabled());
    EXPECT_EQ(pieLines(), modelLines());

    down(3); // 0 -> blank: four blanks
    EXPECT_TRUE(placeholderShown());
    EXPECT_TRUE(commandsDisabled());

    up(3);
    up(3); // a different score than before, so the shares are fresh ones
    EXPECT_TRUE(pieShown());
    EXPECT_TRUE(commandsEnabled());
    EXPECT_EQ(pieLines(), modelLines());
    EXPECT_EQ(RiskModel::factorInput(3), "1");
}

// The message is held by reference, so the text it is bound to has to outlive the case.
struct BadEntry {
    int factor;
    const char* text;
    const QString& message;
};

// Covers text that is no number and numbers above the maximum: 7 for factor 1, which ends at 3,
// and 3 for factors 2 and 9, which end at 2.
TEST_F(MainWindowTest, BadFactorTextIsReportedAndChangesNothing) {
    const BadEntry cases[] = {{1, "x", Texts::NotNumerical},
                              {5, "-", Texts::NotNumerical},
                              {1, "7", Texts::OutOfRange},
                              {2, "3", Texts::OutOfRange},
                              {9, "3", Texts::OutOfRange}};
    for (const BadEntry& c : cases) {
        score("1111111111");
        ASSERT_TRUE(pieShown());
        const std::string before = RiskModel::factorInput(static_cast<std::uint8_t>(c.factor));
        // Takes the focus away from the edit under test, so that finding it there afterwards shows
        // that the report moved it back.
        spinButton(10)->setFocus(Qt::TabFocusReason);
        // Behind the window's back: a refresh would now show the placeholder.
        RiskModel::setAreaSetting(0);
        MessageBox::clearHistory();
        // Queued before the text is set, as setText() raises the message box at once.
        MessageBox::setNextAnswer(QMessageBox::Ok);

        QLineEdit* edit = maskEdit(c.factor);
        edit->setText(QString::fromLatin1(c.text));

        ASSERT_EQ(MessageBox::history().size(), 1u) << c.text;
        EXPECT_EQ(MessageBox::history()[0].text, c.message);
        EXPECT_TRUE(MessageBox::history()[0].title.isEmpty());
        EXPECT_EQ(MessageBox::history()[0].icon, MessageBox::Icon::Stop);
        // Here the box and the model part: the box keeps the bad text for correction, while the
        // model stays at its last good score.
        EXPECT_EQ(RiskModel::factorInput(static_cast<std::uint8_t>(c.factor)), before);
        EXPECT_TRUE(pieShown()) << "the chart was refreshed";
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.text));
        // Puts the area back, since with an area of 0 the next round's scores would not bring up
        // the pie.
        RiskModel::setAreaSetting(1);
    }
}

// Emits the hint signal by hand, which leaves pointer and timing out of the test. Green is
// Legend[0] with Memo1, yellow Legend[4] with Memo2.
TEST_F(MainWindowTest, HelpNotesFollowTheGreenAndYellowHints) {
    HintManager* hints = control<HintManager>("MBHint1");
    ASSERT_NE(hints, nullptr);
    struct Case {
        QString hint;
        bool memo1, memo2;
    };
    // The cases build on each other: every hint but the two has to hide a note left open by an
    // earlier one, and the green note has to come back the second time. The empty hint stands for
    // no hint at all.
    const Case cases[] = {
        {Texts::Legend[0].entryHint, true, false}, {Texts::Legend[1].entryHint, false, false},
        {Texts::Legend[4].entryHint, false, true}, {Texts::Factors[0].rangeHint, false, false},
        {Texts::Legend[0].entryHint, true, false}, {QString(), false, false}};
    for (const Case& c : cases) {
        emit hints->hintChanged(c.hint);
        EXPECT_EQ(control<QPlainTextEdit>("Memo1")->isVisible(), c.memo1) << c.hint.toStdString();
        EXPECT_EQ(control<QPlainTextEdit>("Memo2")->isVisible(), c.memo2) << c.hint.toStdString();
    }
}

TEST_F(MainWindowTest, HelpNotesFollowThePointerOverTheLegend) {
    struct Case {
        QWidget* target;
        bool memo1, memo2;
    };
    // Panel8 is pointed at near its right edge, halfway down; the other targets get the point (2,
    // 2).
    const QPoint freeArea(control<QFrame>("Panel8")->width() - 3, control<QFrame>("Panel8")->height() / 2);
    // The order counts, because each move starts from the target before. Swatch, caption and panel
    // of the green entry all keep Memo1 open, and moving on to another entry, or out to Label1,
    // must close the note.
    const Case cases[] = {
        {control<Swatch>("Shape1"), true, false},   {control<QLabel>("Label23"), true, false},
        {control<QFrame>("Panel1"), true, false},   {control<QFrame>("Panel8"), false, false},
        {control<Swatch>("Shape5"), false, true},   {control<QLabel>("Label27"), false, true},
        {control<QFrame>("Panel12"), false, false}, {control<QFrame>("Panel1"), true, false},
        {control<QLabel>("Label1"), false, false}};
    for (const Case& c : cases) {
        const QPoint at = c.target == control<QFrame>("Panel8") ? freeArea : QPoint(2, 2);
        QTest::mouseMove(c.target, at);
        EXPECT_EQ(control<QPlainTextEdit>("Memo1")->isVisible(), c.memo1)
            << c.target->metaObject()->className();
        EXPECT_EQ(control<QPlainTextEdit>("Memo2")->isVisible(), c.memo2)
            << c.target->metaObject()->className();
    }
}

TEST_F(MainWindowTest, NewClearsThePatientButKeepsTheArea) {
    // Everything New has to reset is first given a value other than its start value; factor 10
    // gets a 2, so that its return to 1 can be told from being left alone.
    score("1111111112");
    control<QComboBox>("ComboBox2")->setCurrentIndex(2);
    control<QComboBox>("ComboBox1")->setCurrentIndex(1);
    CaseNotes = {"Ana", "42", "1.1.2000", "Dr. X", {"one", "two"}};
    // Assigning CaseNotes does not go through the dialog, so the label is filled by hand to give
    // New something to reset.
    control<QLabel>("Label33")->setText("Ana");
    ASSERT_TRUE(pieShown());

    QTest::mouseClick(control<QToolButton>("SpeedButton4"), Qt::LeftButton);

    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(text(n), " ") << n;
        EXPECT_EQ(RiskModel::factorInput(static_cast<std::uint8_t>(n)), " ") << n;
    }
    EXPECT_EQ(text(10), "1");
    EXPECT_EQ(RiskModel::factorInput(10), "1");
    EXPECT_EQ(RiskModel::blankCount(), 9);
    // The group goes back from position 1 to the first item, setting 1. The area stays at position
    // 2, which is setting 3.
    EXPECT_EQ(control<QComboBox>("ComboBox1")->currentText(), Texts::SettingItems[0]);
    EXPECT_EQ(RiskModel::getGroupSetting(), 1);
    EXPECT_EQ(control<QComboBox>("ComboBox2")->currentIndex(), 2);
    EXPECT_EQ(RiskModel::getAreaSetting(), 3);
    const QLabel* ident[] = {control<QLabel>("Label33"), control<QLabel>("Label34"),
                             control<QLabel>("Label35"), control<QLabel>("Label36")};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(ident[i]->text(), Texts::IdentCaptions[i]);
    EXPECT_TRUE(CaseNotes.name.isEmpty());
    EXPECT_TRUE(CaseNotes.idNumber.isEmpty());
    EXPECT_TRUE(CaseNotes.date.isEmpty());
    EXPECT_TRUE(CaseNotes.examiner.isEmpty());
    EXPECT_TRUE(CaseNotes.comments.isEmpty());
    EXPECT_TRUE(placeholderShown());
    EXPECT_TRUE(commandsDisabled());
}

// The setting sent is the position plus one: 2 gives 3, and no selection, -1, gives 0. A setting
// of 0 leaves the model without a result, so the pie and the commands go although all ten scores
// are there.
TEST_F(MainWindowTest, SettingCombosSendTheirPositionAndRedrawAtOnce) {
    struct Case {
        int index;
        std::uint8_t sent;
        bool pie;
    };
    // " Alto Riesgo", the empty item, no selection, back to standard.
    const Case cases[] = {{2, 3, true}, {3, 4, true}, {-1, 0, false}, {0, 1, true}};
    // Both combos go through the same table; scoring again first gives the second one a shown pie
    // to start from.
    for (QComboBox* combo : {control<QComboBox>("ComboBox2"), control<QComboBox>("ComboBox1")}) {
        const bool area = combo == control<QComboBox>("ComboBox2");
        score("1111111111");
        for (const Case& c : cases) {
            // No events are processed between the change and the checks, so the redraw has to
            // happen within setCurrentIndex().
            const QStringList before = pieLines();
            combo->setCurrentIndex(c.index);
            EXPECT_EQ(area ? RiskModel::getAreaSetting() : RiskModel::getGroupSetting(), c.sent) << c.index;
            EXPECT_EQ(pieShown(), c.pie) << c.index;
            EXPECT_EQ(commandsEnabled(), c.pie) << c.index;
            if (c.pie) {
                EXPECT_EQ(pieLines(), modelLines()) << c.index;
                // Only this step is asked to change the lines, which keeps the comparison with the
                // model from passing on a chart and shares that both stood still.
                if (c.index == 2) {
                    EXPECT_NE(pieLines(), before);
                }
            }
        }
    }
}

TEST_F(MainWindowTest, EditingASettingsTextRaisesItsChange) {
    score("1111111111");
    control<QComboBox>("ComboBox2")->setCurrentIndex(2);
    // With 1 in the model, the 0 read below has to come from the edit and cannot be a leftover.
    RiskModel::setAreaSetting(1); // behind the window's back
    QTest::keyClicks(control<QComboBox>("ComboBox2")->lineEdit(), "x");
    // An edited text is no item: the setting is 0 and the chart gives way.
    EXPECT_EQ(RiskModel::getAreaSetting(), 0);
    EXPECT_TRUE(placeholderShown());
}

TEST_F(MainWindowTest, ConfirmedNotesFillTheIdentificationBlock) {
    // Makes the handler that fills in and confirms the dialog. It copies both strings, since it
    // runs only later, when the click opens the dialog. Edit2 and Edit4 are left empty to bring
    // out the words for missing entries.
    auto answer = [](const QString& name, const QString& date) {
        return [=](QDialog&) {
            findControl<QLineEdit>(*PatientIdent, "Edit1")->setText(name);
            findControl<QLineEdit>(*PatientIdent, "Edit2")->clear();
            findControl<QLineEdit>(*PatientIdent, "Edit3")->setText(date);
            findControl<QLineEdit>(*PatientIdent, "Edit4")->clear();
            return int(QDialog::Accepted);
        };
    };
    MessageBox::setNextModal(answer("Ana", "1.1.2000"));
    QTest::mouseClick(control<QToolButton>("SpeedButton8"), Qt::LeftButton);
    EXPECT_EQ(control<QLabel>("Label33")->text(), "Ana");
    EXPECT_EQ(control<QLabel>("Label34")->text(), "Ident.No.");
    EXPECT_EQ(control<QLabel>("Label35")->text(), "1.1.2000");
    EXPECT_EQ(control<QLabel>("Label36")->text(), "Examiner");
    EXPECT_EQ(CaseNotes.name, "Ana");

    // Cancelled: neither the record nor the window changes.
    MessageBox::setNextModal([](QDialog&) {
        findControl<QLineEdit>(*PatientIdent, "Edit1")->setText("Eva");
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(control<QToolButton>("SpeedButton8"), Qt::LeftButton);
    EXPECT_EQ(control<QLabel>("Label33")->text(), "Ana");
    EXPECT_EQ(CaseNotes.name, "Ana");

    // Confirmed with an empty name: the English word, not the Spanish caption of a new patient.
    MessageBox::setNextModal(answer("", ""));
    QTest::mouseClick(control<QToolButton>("SpeedButton8"), Qt::LeftButton);
    EXPECT_EQ(control<QLabel>("Label33")->text(), "Name");
    EXPECT_EQ(control<QLabel>("Label35")->text(), "Date");
}

TEST_F(MainWindowTest, NewResetsTheNotesPageCounter) {
    QLabel* counter = findControl<QLabel>(*PatientIdent, "Label6");
    // Set by hand to a text the counter does not start with, or the check below would pass without
    // a reset.
    counter->setText("Page 3/3");
    QTest::mouseClick(control<QToolButton>("SpeedButton4"), Qt::LeftButton);
    EXPECT_EQ(counter->text(), "Page 1/1");
}

// Carrying a hint and showing it are two things: hintOf() gives the text, showsHint() tells
// whether it pops up. The green and yellow entries carry theirs without showing it, as the notes
// Memo1 and Memo2 appear for them instead.
TEST_F(MainWindowTest, ControlsCarryTheirHintsAndOnlyTheListedOnesShowThem) {
    struct Case {
        const char* name;
        QWidget* control;
        QString hint;
        bool shows;
    };
    // The toolbar texts end in a space, so the key is appended without one. Their index does not
    // follow the button's number: SpeedButton7 takes ToolbarHints[6].
    const Case cases[] = {
        {"caption 1", control<QLabel>("Label1"), Texts::Factors[0].captionHint, true},
        {"range 10", control<QLabel>("Label20"), Texts::Factors[9].rangeHint, true},
        // The design's hint whole, the command's key after it.
        {"Exit", control<QToolButton>("SpeedButton1"), Texts::ToolbarHints[0] + "(Ctrl+Q)", true},
        {"Advice", control<QToolButton>("SpeedButton5"), Texts::ToolbarHints[5] + "(Ctrl+I)", true},
        {"Print", control<QToolButton>("SpeedButton7"), Texts::ToolbarHints[6] + "(Ctrl+P)", true},
        {"area caption", control<QLabel>("Label22"), Texts::AreaHint, true},
        {"group caption", control<QLabel>("Label21"), Texts::GroupHint, true},
        {"blue entry", control<QFrame>("Panel8"), Texts::Legend[1].entryHint, true},
        {"blue swatch", control<Swatch>("Shape2"), Texts::Legend[1].swatchHint, false},
        {"blue caption", control<QLabel>("Label24"), Texts::Legend[1].swatchHint, false},
        {"light-blue entry", control<QFrame>("Panel10"), Texts::Legend[3].entryHint, true},
        {"green entry", control<QFrame>("Panel1"), Texts::Legend[0].entryHint, false},
        {"green swatch", control<Swatch>("Shape1"), Texts::Legend[0].entryHint, false},
        {"yellow caption", control<QLabel>("Label27"), Texts::Legend[4].entryHint, false},
        {"identification", control<QFrame>("Panel12"), Texts::IdentHint, true},
        {"identification caption", control<QLabel>("Label34"), Texts::IdentHint, false},
        {"factor box", maskEdit(1), QString(), false},
        {"spin button", spinButton(1)->upButton(), QString(), false},
        {"pie", control<PieChart>("PieFlytt1"), QString(), false},
        {"green note", control<QPlainTextEdit>("Memo1"), QString(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HintManager::hintOf(c.control), c.hint) << c.name;
        EXPECT_EQ(HintManager::showsHint(c.control), c.shows) << c.name;
    }
    // Were this text empty, the green rows above would also match controls that carry no hint.
    EXPECT_FALSE(Texts::Legend[0].entryHint.isEmpty());
    EXPECT_EQ(HintManager::hintColour(), QColor(255, 255, 128));
}

TEST_F(MainWindowTest, EveryResizeLaysTheChartAreaOutAgain) {
    MainWindow& f = form();
    for (const QSize size : {QSize(1000, 700), QSize(700, 520), QSize(640, 480)}) {
        f.resize(size);
        QApplication::processEvents();
        // Worked out again from the window's measures after the resize, so the controls are
        // compared with the layout rule and not with fixed numbers for every size.
        const ChartLayout::Places p = ChartLayout::layoutChartArea(f.chartMeasures());
        EXPECT_EQ(control<QFrame>("Panel6")->geometry(), QRect(8, p.legendTop, 185, 183)) << size.width();
        // QRect::bottom() is top + height - 1, hence the + 1. With a top of 100 and a height of
        // 183 it is 282, and 282 + 1 + 7 = 290 has to be the height of Panel4: the legend keeps 7
        // pixels below it.
        EXPECT_EQ(control<QFrame>("Panel6")->geometry().bottom() + 1 + 7,
                  control<QFrame>("Panel4")->height());
        EXPECT_EQ(control<PieChart>("PieFlytt1")->geometry(),
                  QRect(p.pieLeft, p.pieTop, p.pieSide, p.pieSide));
        EXPECT_EQ(control<QFrame>("Panel7")->pos(), QPoint(p.placeholderLeft, p.placeholderTop));
        EXPECT_EQ(control<QPlainTextEdit>("Memo1")->pos(), QPoint(p.greenNoteLeft, p.greenNoteTop));
        // The yellow note's left edge is fixed; only its top follows the layout.
        EXPECT_EQ(control<QPlainTextEdit>("Memo2")->pos(), QPoint(198, p.yellowNoteTop));
    }
}

} // namespace
