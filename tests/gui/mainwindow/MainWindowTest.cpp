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

void Up(int n) {
    QTest::mouseClick(spinButton(n)->UpButton(), Qt::LeftButton);
}
void Down(int n) {
    QTest::mouseClick(spinButton(n)->DownButton(), Qt::LeftButton);
}

QStringList PieLines() {
    QStringList lines;
    const TStringListWithDouble& values = Control<PieChart>("PieFlytt1")->Values();
    for (std::size_t i = 0; i < values.Count(); ++i)
        lines << values.Strings(i);
    return lines;
}

QStringList ModelLines() {
    return ChartLines::Build({RiskModel::ChanceShare(), RiskModel::DietShare(), RiskModel::BacteriaShare(),
                              RiskModel::SusceptibilityShare(), RiskModel::CircumstancesShare()});
}

TEST_F(MainWindowTest, SpinArrowsWalkEachScoreBetweenBlankAndItsMaximum) {
    for (int n = 1; n <= 10; ++n) {
        const int maximum = RiskModel::FactorMaximum[static_cast<std::size_t>(n)];
        if (n == 10) {
            Down(n); // factor 10 starts at "1"
            EXPECT_EQ(Text(n), "0");
            Down(n);
        }
        ASSERT_EQ(Text(n), " ") << n;
        for (int step = 0; step <= maximum + 1; ++step) {
            Up(n);
            const QString expected = QString::number(std::min(step, maximum));
            EXPECT_EQ(Text(n), expected) << "factor " << n << " up " << step;
            EXPECT_EQ(QString::fromStdString(RiskModel::FactorInput(static_cast<std::uint8_t>(n))), expected);
        }
        EXPECT_TRUE(MaskEdit(n)->hasFocus());
        for (int step = maximum - 1; step >= -2; --step) {
            Down(n);
            const QString expected = step >= 0 ? QString::number(step) : QStringLiteral(" ");
            EXPECT_EQ(Text(n), expected) << "factor " << n << " down to " << step;
            EXPECT_EQ(QString::fromStdString(RiskModel::FactorInput(static_cast<std::uint8_t>(n))), expected);
        }
    }
    EXPECT_EQ(RiskModel::BlankCount(), 10);
}

TEST_F(MainWindowTest, HoldingAnArrowWalksTheScoreToItsEndAndStays) {
    QToolButton* up = spinButton(2)->UpButton();
    QTest::mousePress(up, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([] { return Text(2) == "2"; }, 10000));
    QTest::qWait(2 * SpinButton::RepeatInterval + 50);
    QTest::mouseRelease(up, Qt::LeftButton);
    EXPECT_EQ(Text(2), "2");
    EXPECT_EQ(RiskModel::FactorInput(2), "2");
}

TEST_F(MainWindowTest, UpAndDownKeysOnAFocusedSpinButtonStepItsRow) {
    SpinButton* spin = spinButton(4);
    spin->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(spin->hasFocus());
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(Text(4), "0");
    // The step put the focus on the row's edit, as a click does.
    EXPECT_TRUE(MaskEdit(4)->hasFocus());
    QTest::keyClick(spin, Qt::Key_Up);
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(Text(4), "2");
    QTest::keyClick(spin, Qt::Key_Down);
    EXPECT_EQ(Text(4), "1");
    EXPECT_EQ(RiskModel::FactorInput(4), "1");
}

TEST_F(MainWindowTest, TypingIntoAFactorBoxChangesNothing) {
    QTest::keyClicks(MaskEdit(1), "2");
    QTest::keyClick(MaskEdit(1), Qt::Key_Backspace);
    EXPECT_EQ(Text(1), " ");
    EXPECT_EQ(RiskModel::FactorInput(1), " ");
}

TEST_F(MainWindowTest, TabRunsEditThenSpinButtonRowByRow) {
    MaskEdit(1)->setFocus(Qt::TabFocusReason);
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(QApplication::focusWidget(), MaskEdit(n)) << n;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), spinButton(n)) << n;
        if (n < 10) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

TEST_F(MainWindowTest, PieAppearsAtTheSeventhScoreAndHidesAtTheFourthBlank) {
    for (int n = 1; n <= 6; ++n) {
        EXPECT_TRUE(PlaceholderShown()) << "before factor " << n;
        EXPECT_TRUE(CommandsDisabled());
        Up(n);
    }
    EXPECT_EQ(RiskModel::BlankCount(), 3);
    EXPECT_TRUE(PieShown());
    EXPECT_TRUE(CommandsEnabled());
    EXPECT_EQ(PieLines(), ModelLines());

    Down(3); // 0 -> blank: four blanks
    EXPECT_TRUE(PlaceholderShown());
    EXPECT_TRUE(CommandsDisabled());

    Up(3);
    Up(3); // a different score than before, so the shares are fresh ones
    EXPECT_TRUE(PieShown());
    EXPECT_TRUE(CommandsEnabled());
    EXPECT_EQ(PieLines(), ModelLines());
    EXPECT_EQ(RiskModel::FactorInput(3), "1");
}

struct BadEntry {
    int factor;
    const char* text;
    const QString& message;
};

TEST_F(MainWindowTest, BadFactorTextIsReportedAndChangesNothing) {
    const BadEntry cases[] = {{1, "x", Texts::NotNumerical},
                              {5, "-", Texts::NotNumerical},
                              {1, "7", Texts::OutOfRange},
                              {2, "3", Texts::OutOfRange},
                              {9, "3", Texts::OutOfRange}};
    for (const BadEntry& c : cases) {
        Score("1111111111");
        ASSERT_TRUE(PieShown());
        const std::string before = RiskModel::FactorInput(static_cast<std::uint8_t>(c.factor));
        spinButton(10)->setFocus(Qt::TabFocusReason);
        // Behind the window's back: a refresh would now show the placeholder.
        RiskModel::SetAreaSetting(0);
        MessageBox::ClearHistory();
        MessageBox::SetNextAnswer(QMessageBox::Ok);

        QLineEdit* edit = MaskEdit(c.factor);
        edit->setText(QString::fromLatin1(c.text));

        ASSERT_EQ(MessageBox::History().size(), 1u) << c.text;
        EXPECT_EQ(MessageBox::History()[0].text, c.message);
        EXPECT_TRUE(MessageBox::History()[0].title.isEmpty());
        EXPECT_EQ(MessageBox::History()[0].icon, MessageBox::Icon::Stop);
        EXPECT_EQ(RiskModel::FactorInput(static_cast<std::uint8_t>(c.factor)), before);
        EXPECT_TRUE(PieShown()) << "the chart was refreshed";
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.text));
        RiskModel::SetAreaSetting(1);
    }
}

TEST_F(MainWindowTest, HelpNotesFollowTheGreenAndYellowHints) {
    HintManager* hints = Control<HintManager>("MBHint1");
    ASSERT_NE(hints, nullptr);
    struct Case {
        QString hint;
        bool memo1, memo2;
    };
    const Case cases[] = {
        {Texts::Legend[0].entryHint, true, false}, {Texts::Legend[1].entryHint, false, false},
        {Texts::Legend[4].entryHint, false, true}, {Texts::Factors[0].rangeHint, false, false},
        {Texts::Legend[0].entryHint, true, false}, {QString(), false, false}};
    for (const Case& c : cases) {
        emit hints->HintChanged(c.hint);
        EXPECT_EQ(Control<QPlainTextEdit>("Memo1")->isVisible(), c.memo1) << c.hint.toStdString();
        EXPECT_EQ(Control<QPlainTextEdit>("Memo2")->isVisible(), c.memo2) << c.hint.toStdString();
    }
}

TEST_F(MainWindowTest, HelpNotesFollowThePointerOverTheLegend) {
    struct Case {
        QWidget* target;
        bool memo1, memo2;
    };
    const QPoint freeArea(Control<QFrame>("Panel8")->width() - 3, Control<QFrame>("Panel8")->height() / 2);
    const Case cases[] = {
        {Control<Swatch>("Shape1"), true, false},   {Control<QLabel>("Label23"), true, false},
        {Control<QFrame>("Panel1"), true, false},   {Control<QFrame>("Panel8"), false, false},
        {Control<Swatch>("Shape5"), false, true},   {Control<QLabel>("Label27"), false, true},
        {Control<QFrame>("Panel12"), false, false}, {Control<QFrame>("Panel1"), true, false},
        {Control<QLabel>("Label1"), false, false}};
    for (const Case& c : cases) {
        const QPoint at = c.target == Control<QFrame>("Panel8") ? freeArea : QPoint(2, 2);
        QTest::mouseMove(c.target, at);
        EXPECT_EQ(Control<QPlainTextEdit>("Memo1")->isVisible(), c.memo1)
            << c.target->metaObject()->className();
        EXPECT_EQ(Control<QPlainTextEdit>("Memo2")->isVisible(), c.memo2)
            << c.target->metaObject()->className();
    }
}

TEST_F(MainWindowTest, NewClearsThePatientButKeepsTheArea) {
    Score("1111111112");
    Control<QComboBox>("ComboBox2")->setCurrentIndex(2);
    Control<QComboBox>("ComboBox1")->setCurrentIndex(1);
    CaseNotes = {"Ana", "42", "1.1.2000", "Dr. X", {"one", "two"}};
    Control<QLabel>("Label33")->setText("Ana");
    ASSERT_TRUE(PieShown());

    QTest::mouseClick(Control<QToolButton>("SpeedButton4"), Qt::LeftButton);

    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(Text(n), " ") << n;
        EXPECT_EQ(RiskModel::FactorInput(static_cast<std::uint8_t>(n)), " ") << n;
    }
    EXPECT_EQ(Text(10), "1");
    EXPECT_EQ(RiskModel::FactorInput(10), "1");
    EXPECT_EQ(RiskModel::BlankCount(), 9);
    EXPECT_EQ(Control<QComboBox>("ComboBox1")->currentText(), Texts::SettingItems[0]);
    EXPECT_EQ(RiskModel::GetGroupSetting(), 1);
    EXPECT_EQ(Control<QComboBox>("ComboBox2")->currentIndex(), 2);
    EXPECT_EQ(RiskModel::GetAreaSetting(), 3);
    const QLabel* ident[] = {Control<QLabel>("Label33"), Control<QLabel>("Label34"),
                             Control<QLabel>("Label35"), Control<QLabel>("Label36")};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(ident[i]->text(), Texts::IdentCaptions[i]);
    EXPECT_TRUE(CaseNotes.Name.isEmpty());
    EXPECT_TRUE(CaseNotes.IdNumber.isEmpty());
    EXPECT_TRUE(CaseNotes.Date.isEmpty());
    EXPECT_TRUE(CaseNotes.Examiner.isEmpty());
    EXPECT_TRUE(CaseNotes.Comments.isEmpty());
    EXPECT_TRUE(PlaceholderShown());
    EXPECT_TRUE(CommandsDisabled());
}

TEST_F(MainWindowTest, SettingCombosSendTheirPositionAndRedrawAtOnce) {
    struct Case {
        int index;
        std::uint8_t sent;
        bool pie;
    };
    // " Alto Riesgo", the empty item, no selection, back to standard.
    const Case cases[] = {{2, 3, true}, {3, 4, true}, {-1, 0, false}, {0, 1, true}};
    for (QComboBox* combo : {Control<QComboBox>("ComboBox2"), Control<QComboBox>("ComboBox1")}) {
        const bool area = combo == Control<QComboBox>("ComboBox2");
        Score("1111111111");
        for (const Case& c : cases) {
            const QStringList before = PieLines();
            combo->setCurrentIndex(c.index);
            EXPECT_EQ(area ? RiskModel::GetAreaSetting() : RiskModel::GetGroupSetting(), c.sent) << c.index;
            EXPECT_EQ(PieShown(), c.pie) << c.index;
            EXPECT_EQ(CommandsEnabled(), c.pie) << c.index;
            if (c.pie) {
                EXPECT_EQ(PieLines(), ModelLines()) << c.index;
                if (c.index == 2) {
                    EXPECT_NE(PieLines(), before);
                }
            }
        }
    }
}

TEST_F(MainWindowTest, EditingASettingsTextRaisesItsChange) {
    Score("1111111111");
    Control<QComboBox>("ComboBox2")->setCurrentIndex(2);
    RiskModel::SetAreaSetting(1); // behind the window's back
    QTest::keyClicks(Control<QComboBox>("ComboBox2")->lineEdit(), "x");
    // An edited text is no item: the setting is 0 and the chart gives way.
    EXPECT_EQ(RiskModel::GetAreaSetting(), 0);
    EXPECT_TRUE(PlaceholderShown());
}

TEST_F(MainWindowTest, ConfirmedNotesFillTheIdentificationBlock) {
    auto answer = [](const QString& name, const QString& date) {
        return [=](QDialog&) {
            FindControl<QLineEdit>(*PatientIdent, "Edit1")->setText(name);
            FindControl<QLineEdit>(*PatientIdent, "Edit2")->clear();
            FindControl<QLineEdit>(*PatientIdent, "Edit3")->setText(date);
            FindControl<QLineEdit>(*PatientIdent, "Edit4")->clear();
            return int(QDialog::Accepted);
        };
    };
    MessageBox::SetNextModal(answer("Ana", "1.1.2000"));
    QTest::mouseClick(Control<QToolButton>("SpeedButton8"), Qt::LeftButton);
    EXPECT_EQ(Control<QLabel>("Label33")->text(), "Ana");
    EXPECT_EQ(Control<QLabel>("Label34")->text(), "Ident.No.");
    EXPECT_EQ(Control<QLabel>("Label35")->text(), "1.1.2000");
    EXPECT_EQ(Control<QLabel>("Label36")->text(), "Examiner");
    EXPECT_EQ(CaseNotes.Name, "Ana");

    // Cancelled: neither the record nor the window changes.
    MessageBox::SetNextModal([](QDialog&) {
        FindControl<QLineEdit>(*PatientIdent, "Edit1")->setText("Eva");
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(Control<QToolButton>("SpeedButton8"), Qt::LeftButton);
    EXPECT_EQ(Control<QLabel>("Label33")->text(), "Ana");
    EXPECT_EQ(CaseNotes.Name, "Ana");

    // Confirmed with an empty name: the English word, not the Spanish caption of a new patient.
    MessageBox::SetNextModal(answer("", ""));
    QTest::mouseClick(Control<QToolButton>("SpeedButton8"), Qt::LeftButton);
    EXPECT_EQ(Control<QLabel>("Label33")->text(), "Name");
    EXPECT_EQ(Control<QLabel>("Label35")->text(), "Date");
}

TEST_F(MainWindowTest, NewResetsTheNotesPageCounter) {
    QLabel* counter = FindControl<QLabel>(*PatientIdent, "Label6");
    counter->setText("Page 3/3");
    QTest::mouseClick(Control<QToolButton>("SpeedButton4"), Qt::LeftButton);
    EXPECT_EQ(counter->text(), "Page 1/1");
}

TEST_F(MainWindowTest, ControlsCarryTheirHintsAndOnlyTheListedOnesShowThem) {
    struct Case {
        const char* name;
        QWidget* control;
        QString hint;
        bool shows;
    };
    const Case cases[] = {
        {"caption 1", Control<QLabel>("Label1"), Texts::Factors[0].captionHint, true},
        {"range 10", Control<QLabel>("Label20"), Texts::Factors[9].rangeHint, true},
        // The design's hint whole, the command's key after it.
        {"Exit", Control<QToolButton>("SpeedButton1"), Texts::ToolbarHints[0] + "(Ctrl+Q)", true},
        {"Advice", Control<QToolButton>("SpeedButton5"), Texts::ToolbarHints[5] + "(Ctrl+I)", true},
        {"Print", Control<QToolButton>("SpeedButton7"), Texts::ToolbarHints[6] + "(Ctrl+P)", true},
        {"area caption", Control<QLabel>("Label22"), Texts::AreaHint, true},
        {"group caption", Control<QLabel>("Label21"), Texts::GroupHint, true},
        {"blue entry", Control<QFrame>("Panel8"), Texts::Legend[1].entryHint, true},
        {"blue swatch", Control<Swatch>("Shape2"), Texts::Legend[1].swatchHint, false},
        {"blue caption", Control<QLabel>("Label24"), Texts::Legend[1].swatchHint, false},
        {"light-blue entry", Control<QFrame>("Panel10"), Texts::Legend[3].entryHint, true},
        {"green entry", Control<QFrame>("Panel1"), Texts::Legend[0].entryHint, false},
        {"green swatch", Control<Swatch>("Shape1"), Texts::Legend[0].entryHint, false},
        {"yellow caption", Control<QLabel>("Label27"), Texts::Legend[4].entryHint, false},
        {"identification", Control<QFrame>("Panel12"), Texts::IdentHint, true},
        {"identification caption", Control<QLabel>("Label34"), Texts::IdentHint, false},
        {"factor box", MaskEdit(1), QString(), false},
        {"spin button", spinButton(1)->UpButton(), QString(), false},
        {"pie", Control<PieChart>("PieFlytt1"), QString(), false},
        {"green note", Control<QPlainTextEdit>("Memo1"), QString(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HintManager::HintOf(c.control), c.hint) << c.name;
        EXPECT_EQ(HintManager::ShowsHint(c.control), c.shows) << c.name;
    }
    EXPECT_FALSE(Texts::Legend[0].entryHint.isEmpty());
    EXPECT_EQ(HintManager::HintColour(), QColor(255, 255, 128));
}

TEST_F(MainWindowTest, EveryResizeLaysTheChartAreaOutAgain) {
    MainWindow& f = Form();
    for (const QSize size : {QSize(1000, 700), QSize(700, 520), QSize(640, 480)}) {
        f.resize(size);
        QApplication::processEvents();
        const ChartLayout::Places p = ChartLayout::LayoutChartArea(f.ChartMeasures());
        EXPECT_EQ(Control<QFrame>("Panel6")->geometry(), QRect(8, p.legendTop, 185, 183)) << size.width();
        EXPECT_EQ(Control<QFrame>("Panel6")->geometry().bottom() + 1 + 7,
                  Control<QFrame>("Panel4")->height());
        EXPECT_EQ(Control<PieChart>("PieFlytt1")->geometry(),
                  QRect(p.pieLeft, p.pieTop, p.pieSide, p.pieSide));
        EXPECT_EQ(Control<QFrame>("Panel7")->pos(), QPoint(p.placeholderLeft, p.placeholderTop));
        EXPECT_EQ(Control<QPlainTextEdit>("Memo1")->pos(), QPoint(p.memo1Left, p.memo1Top));
        EXPECT_EQ(Control<QPlainTextEdit>("Memo2")->pos(), QPoint(198, p.memo2Top));
    }
}

} // namespace
