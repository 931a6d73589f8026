// The main window's controls under the names and in the places the design gives them, so that anything
// that names a control (these tests, screen readers' object paths, a reader of the code) finds the one meant.
#include "support/WindowFixture.h"

#include "gui/widgets/HintManager.h"
#include "gui/widgets/PieChart.h"
#include "gui/widgets/SpinButton.h"
#include "gui/widgets/Swatch.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <string>
#include <vector>

namespace {

using ControlNames = WindowSetTest;

struct Named {
    std::string name;
    const char* className;
    // The control's parent by name; empty: the window's client area.
    std::string parent;
};

std::string num(const char* stem, int n) {
    return stem + std::to_string(n);
}

std::vector<Named> designNames() {
    std::vector<Named> names = {
        {"Panel3", "QFrame", ""},
        {"SpeedButton1", "QToolButton", "Panel3"},
        {"SpeedButton2", "QToolButton", "Panel3"},
        {"SpeedButton3", "QToolButton", "Panel3"},
        {"SpeedButton4", "QToolButton", "Panel3"},
        {"SpeedButton5", "QToolButton", "Panel3"},
        {"SpeedButton7", "QToolButton", "Panel3"},
        {"SpeedButton8", "QToolButton", "Panel3"},
        {"Panel5", "QFrame", "Panel3"},
        {"Label21", "QLabel", "Panel5"},
        {"Label22", "QLabel", "Panel5"},
        {"ComboBox1", "QComboBox", "Panel5"},
        {"ComboBox2", "QComboBox", "Panel5"},
        {"Panel2", "QFrame", ""},
        {"Panel4", "QFrame", ""},
        {"Bevel1", "QFrame", "Panel4"},
        {"Panel12", "QFrame", "Panel4"},
        {"Panel6", "QFrame", "Panel4"},
        {"PieFlytt1", "PieChart", "Panel4"},
        {"Panel7", "QFrame", "Panel4"},
        {"Memo1", "QPlainTextEdit", ""},
        {"Memo2", "QPlainTextEdit", ""},
    };
    for (int n = 1; n <= 10; ++n) {
        names.push_back({num("Label", n), "QLabel", "Panel2"});
        names.push_back({num("Label", n + 10), "QLabel", "Panel2"});
        names.push_back({num("MaskEdit", n), "QLineEdit", "Panel2"});
        names.push_back({num("SpinButton", n), "SpinButton", "Panel2"});
    }
    // The legend entries green, blue, red, light blue, yellow, each with its swatch and caption.
    const int entries[] = {1, 8, 9, 10, 11};
    for (int i = 0; i < 5; ++i) {
        const std::string entry = num("Panel", entries[i]);
        names.push_back({entry, "QFrame", "Panel6"});
        names.push_back({num("Shape", i + 1), "Swatch", entry});
        names.push_back({num("Label", 23 + i), "QLabel", entry});
    }
    for (int n = 28; n <= 32; ++n)
        names.push_back({num("Label", n), "QLabel", "Panel7"});
    for (int n = 33; n <= 36; ++n)
        names.push_back({num("Label", n), "QLabel", "Panel12"});
    return names;
}

TEST_F(ControlNames, EveryControlIsFoundByItsNameAsItsKindInItsPlace) {
    EXPECT_EQ(Form1->objectName(), "Form1");
    const std::vector<Named> names = designNames();
    for (const Named& c : names) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromStdString(c.name);
        const QList<QWidget*> found = Form1->findChildren<QWidget*>(name);
        ASSERT_EQ(found.size(), 1);
        EXPECT_STREQ(found[0]->metaObject()->className(), c.className);
        const QWidget* parent = c.parent.empty()
                                    ? Form1->centralWidget()
                                    : Form1->findChild<QWidget*>(QString::fromStdString(c.parent));
        EXPECT_EQ(found[0]->parentWidget(), parent) << "under " << c.parent;
    }
    // Every label, button, edit, panel, swatch and note of the window is one of those above.
    int named = 0;
    for (const QWidget* w : Form1->centralWidget()->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
        ++named;
    }
    EXPECT_EQ(named, static_cast<int>(names.size()));
}

TEST_F(ControlNames, TheHintComponentIsTheWindowsOwn) {
    HintManager* hints = Form1->findChild<HintManager*>(QStringLiteral("MBHint1"));
    ASSERT_NE(hints, nullptr);
    EXPECT_EQ(hints, HintManager::instance());
    EXPECT_EQ(hints->parent(), Form1);
}

} // namespace
