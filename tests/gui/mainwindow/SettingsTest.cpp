// The two setting combos as the clinician meets them: typing, choosing from the list, the wheel, and where
// the keyboard starts.
#include "support/WindowFixture.h"

#include "core/model/RiskModel.h"
#include "core/text/Texts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QWheelEvent>

#include <cstdint>
#include <cstdlib>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

using Settings = WindowSetTest;

struct Combo {
    const char* name;
    const char* control;
    std::uint8_t (*setting)();
};
const Combo Combos[] = {{"País/Area", "ComboBox2", RiskModel::getAreaSetting},
                        {"Grupo", "ComboBox1", RiskModel::getGroupSetting}};

// Opens the list and clicks the item, as the pointer would.
void chooseFromList(QComboBox* combo, int index) {
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    const QRect item = list->visualRect(list->model()->index(index, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    ASSERT_FALSE(list->isVisible());
}

// Notches of the wheel over the combo. The window system hands them to the text field under the pointer,
// which passes them on to the combo; a test event is not passed on, so it goes to the combo itself.
void turnWheelOver(QComboBox* combo, int notches) {
    const QPointF at = combo->rect().center();
    for (int i = 0; i < std::abs(notches); ++i) {
        QWheelEvent wheel(at, combo->mapToGlobal(at), QPoint(), QPoint(0, notches < 0 ? -120 : 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &wheel);
    }
}

TEST_F(Settings, KeyboardStartsOnTheFirstFactor) {
    EXPECT_EQ(QApplication::focusWidget(), maskEdit(1));
    // A stray Down key then changes no setting.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(RiskModel::getAreaSetting(), 1);
    EXPECT_EQ(RiskModel::getGroupSetting(), 1);
}

TEST_F(Settings, TypingDeselectsTheItemAndChoosingFromTheListSelectsIt) {
    for (const Combo& c : Combos) {
        SCOPED_TRACE(c.name);
        QComboBox* combo = control<QComboBox>(c.control);
        EXPECT_EQ(combo->completer(), nullptr);
        score("1111111111");
        ASSERT_TRUE(pieShown());

        combo->setFocus();
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), " Alto");
        EXPECT_EQ(combo->currentText(), QStringLiteral(" Alto")) << "nothing completed";
        EXPECT_EQ(combo->currentIndex(), -1);
        EXPECT_EQ(c.setting(), 0);
        EXPECT_TRUE(placeholderShown());
        EXPECT_TRUE(commandsDisabled());

        chooseFromList(combo, 2);
        EXPECT_EQ(combo->currentText(), Texts::SettingItems[2]);
        EXPECT_EQ(c.setting(), 3);
        EXPECT_TRUE(pieShown());
        EXPECT_TRUE(commandsEnabled());

        // Editing the chosen item's text again, even by one letter, leaves no item chosen.
        QTest::keyClick(combo->lineEdit(), Qt::Key_End);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
        EXPECT_EQ(combo->currentIndex(), -1);
        EXPECT_EQ(c.setting(), 0);
        EXPECT_TRUE(commandsDisabled());

        chooseFromList(combo, 0);
        EXPECT_EQ(c.setting(), 1);
        EXPECT_TRUE(pieShown());
    }
}

TEST_F(Settings, TheWheelChangesOnlyTheComboThatHasTheKeyboard) {
    for (const Combo& c : Combos) {
        SCOPED_TRACE(c.name);
        QComboBox* combo = control<QComboBox>(c.control);
        score("1111111111");
        maskEdit(1)->setFocus();
        turnWheelOver(combo, -2);
        EXPECT_EQ(combo->currentIndex(), 0);
        EXPECT_EQ(c.setting(), 1);
        EXPECT_EQ(QApplication::focusWidget(), maskEdit(1)) << "the wheel takes no focus";

        combo->setFocus();
        turnWheelOver(combo, -2);
        EXPECT_EQ(combo->currentIndex(), 2);
        EXPECT_EQ(c.setting(), 3);
        combo->setCurrentIndex(0);
    }
}

} // namespace
