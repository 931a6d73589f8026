// The main window's controls under the names and in the places the design gives them, so that anything
// that names a control (these tests, screen readers' object paths, a reader of the code) finds the one meant;
// and the control table's own rules: each row fills its own control, inside its parent, clear of its
// siblings unless the design stacks them.
#include "support/WindowFixture.h"

#include "gui/mainwindow/MainWindowTable.h"
#include "gui/widgets/HintManager.h"

#include "core/text/Fonts.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QSet>

#include <algorithm>
#include <array>

#include <string>
#include <vector>

namespace {

using ControlNames = WindowSetTest;
using MainWindowTable::controlTable;

// Controls named stem + number, of one class, under one parent each (one for all, or one per number; empty:
// the window's client area).
struct DesignGroup {
    const char* stem;
    std::vector<int> numbers;
    const char* className;
    std::vector<const char*> parents;
};

const std::vector<DesignGroup>& designGroups() {
    static const std::vector<DesignGroup> groups = {
        {"Panel", {3, 2, 4}, "QFrame", {""}},
        {"SpeedButton", {1, 2, 3, 4, 5, 7, 8}, "QToolButton", {"Panel3"}},
        {"Panel", {5}, "QFrame", {"Panel3"}},
        {"Label", {21, 22}, "QLabel", {"Panel5"}},
        {"ComboBox", {1, 2}, "QComboBox", {"Panel5"}},
        {"Label", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "QLabel", {"Panel2"}},
        {"Label", {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, "QLabel", {"Panel2"}},
        {"MaskEdit", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "QLineEdit", {"Panel2"}},
        {"SpinButton", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "SpinButton", {"Panel2"}},
        {"Bevel", {1}, "QFrame", {"Panel4"}},
        {"Panel", {12, 6, 7}, "QFrame", {"Panel4"}},
        {"PieFlytt", {1}, "PieChart", {"Panel4"}},
        {"Label", {33, 34, 35, 36}, "QLabel", {"Panel12"}},
        // The legend entries green, blue, red, light blue, yellow, each with its swatch and caption.
        {"Panel", {1, 8, 9, 10, 11}, "QFrame", {"Panel6"}},
        {"Shape", {1, 2, 3, 4, 5}, "Swatch", {"Panel1", "Panel8", "Panel9", "Panel10", "Panel11"}},
        {"Label", {23, 24, 25, 26, 27}, "QLabel", {"Panel1", "Panel8", "Panel9", "Panel10", "Panel11"}},
        {"Label", {28, 29, 30, 31, 32}, "QLabel", {"Panel7"}},
        {"Memo", {1, 2}, "QPlainTextEdit", {""}},
    };
    return groups;
}

TEST_F(ControlNames, EveryDesignNameIsOneControlOfItsClassUnderItsParent) {
    EXPECT_EQ(Form1->objectName(), "Form1");
    std::size_t designed = 0;
    for (const DesignGroup& group : designGroups()) {
        for (std::size_t i = 0; i < group.numbers.size(); ++i, ++designed) {
            const QString name = QLatin1String(group.stem) + QString::number(group.numbers[i]);
            SCOPED_TRACE(name.toStdString());
            const QList<QWidget*> found = Form1->findChildren<QWidget*>(name);
            ASSERT_EQ(found.size(), 1);
            EXPECT_STREQ(found[0]->metaObject()->className(), group.className);
            const char* parent = group.parents.size() == 1 ? group.parents[0] : group.parents.at(i);
            const QWidget* expected = *parent == '\0' ? Form1->centralWidget() : control<QWidget>(parent);
            EXPECT_EQ(found[0]->parentWidget(), expected) << "under " << parent;
        }
    }
    // Every label, button, edit, panel, swatch and note of the window is one of those above.
    int named = 0;
    for (const QWidget* w : Form1->centralWidget()->findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) ++named;
    EXPECT_EQ(named, static_cast<int>(designed));
    EXPECT_EQ(controlTable().size(), designed);
}

// A row's slot receives the very control the row made: no two rows share a slot, none is left empty.
TEST_F(ControlNames, EachRowFillsItsOwnSlot) {
    // The window's own controls are private; a second build under a spare client shows what build hands out.
    QWidget client;
    const MainWindowControls controls = MainWindowTable::build(&client);
    QSet<const QWidget*> seen;
    for (const MainWindowTable::Control& row : controlTable()) {
        SCOPED_TRACE(row.name.toStdString());
        const QWidget* w = MainWindowTable::widgetOf(row, controls);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName(), row.name);
        const QWidget* parent = MainWindowTable::parentOf(row, controls);
        EXPECT_EQ(w->parentWidget(), parent != nullptr ? parent : &client);
        EXPECT_FALSE(seen.contains(w));
        seen.insert(w);
    }
}

// Each control shows its row's font, or its parent's where the row names none, and building the window
// leaves the application's fonts the desktop's: Qt's own dialogs and anything made later keep them.
TEST_F(ControlNames, EachRowShowsItsOwnFontAndTheApplicationKeepsTheDesktops) {
    const auto named = [](const QFont& font) { return font.toString().toStdString(); };
    const std::string desktop = named(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    ASSERT_EQ(named(QApplication::font()), desktop);
    // A desktop theme may give a widget class a font of its own; that stays too.
    const QFont themeMenus = QApplication::font("QMenu");
    const QFont menus(QStringLiteral("Liberation Serif"), 7);
    QApplication::setFont(menus, "QMenu");
    QWidget client;
    const MainWindowControls controls = MainWindowTable::build(&client);
    EXPECT_EQ(named(QApplication::font()), desktop);
    EXPECT_EQ(named(QApplication::font("QMenu")), named(menus));
    QApplication::setFont(themeMenus, "QMenu");
    EXPECT_EQ(named(client.font()), desktop);
    for (const MainWindowTable::Control& row : controlTable()) {
        SCOPED_TRACE(row.name.toStdString());
        const QWidget* w = MainWindowTable::widgetOf(row, controls);
        const std::string expected =
            named(row.fontPixels != 0 ? Fonts::sansPixels(row.fontPixels) : w->parentWidget()->font());
        EXPECT_EQ(named(w->font()), expected);
        // A combo draws its text in its own line edit.
        if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            EXPECT_EQ(named(combo->lineEdit()->font()), expected);
        }
    }
    QLabel later(QStringLiteral("x"));
    EXPECT_EQ(named(later.font()), desktop);
}

std::string nameOf(const QWidget* w) {
    return w->objectName().toStdString();
}

std::string placeOf(const QWidget* w) {
    const QRect r = w->geometry();
    return nameOf(w) + " at " + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
           std::to_string(r.width()) + "x" + std::to_string(r.height());
}

// The chart's frame reaches past the chart area's top and left, so that only its lower and right edges
// show beneath the identification block.
bool mayReachPastParent(const QWidget* w) {
    return w->objectName() == QLatin1String("Bevel1");
}

// Every control lies inside its parent, so no part of it is cut off, at the design size and maximized.
TEST_F(ControlNames, EveryControlLiesInsideItsParent) {
    for (const bool maximized : {false, true}) {
        if (maximized) {
            Form1->showMaximized();
            QTest::qWait(0);
        }
        SCOPED_TRACE(maximized ? "maximized" : "design size");
        for (const MainWindowTable::Control& row : controlTable()) {
            const QWidget* w = control<QWidget>(row.name);
            if (mayReachPastParent(w)) continue;
            const QWidget* parent = w->parentWidget();
            EXPECT_TRUE(parent->rect().contains(w->geometry()))
                << placeOf(w) << " in " << nameOf(parent) << " " << parent->width() << "x"
                << parent->height();
        }
    }
}

// How the design lets two siblings overlap.
enum class Stacking {
    Edge,       // neighbours sharing a strip at most `edge` pixels wide
    Encloses,   // the first is a frame around the second
    Alternates, // never both shown at once
};

struct DesignOverlap {
    QString first, second; // a stem matches its numbered rows pairwise
    Stacking stacking;
    int edge = 0;
};

const std::vector<DesignOverlap>& designOverlaps() {
    static const std::vector<DesignOverlap> overlaps = [] {
        std::vector<DesignOverlap> list = {
            {"Bevel1", "Panel12", Stacking::Encloses},
            {"PieFlytt1", "Panel7", Stacking::Alternates},
            // The help notes lie over the whole window and show one at a time.
            {"Panel4", "Memo1", Stacking::Alternates},
            {"Panel4", "Memo2", Stacking::Alternates},
            {"Memo1", "Memo2", Stacking::Alternates},
        };
        // Toolbar buttons, left to right, share their border pixel.
        const std::array<int, 7> buttons = {1, 4, 2, 3, 8, 5, 7};
        for (std::size_t i = 0; i + 1 < buttons.size(); ++i)
            list.push_back({QStringLiteral("SpeedButton%1").arg(buttons[i]),
                            QStringLiteral("SpeedButton%1").arg(buttons[i + 1]), Stacking::Edge, 1});
        // A spin button covers the edge of its factor's edit.
        for (int n = 1; n <= 10; ++n)
            list.push_back({QStringLiteral("MaskEdit%1").arg(n), QStringLiteral("SpinButton%1").arg(n),
                            Stacking::Edge, 2});
        return list;
    }();
    return overlaps;
}

const DesignOverlap* designOverlap(const QWidget* a, const QWidget* b) {
    for (const DesignOverlap& o : designOverlaps())
        if ((o.first == a->objectName() && o.second == b->objectName()) ||
            (o.first == b->objectName() && o.second == a->objectName()))
            return &o;
    return nullptr;
}

// Checks every pair of siblings in the window's present state.
void expectSiblingsClear() {
    const auto& rows = controlTable();
    for (std::size_t a = 0; a < rows.size(); ++a) {
        const QWidget* first = control<QWidget>(rows[a].name);
        for (std::size_t b = a + 1; b < rows.size(); ++b) {
            const QWidget* second = control<QWidget>(rows[b].name);
            if (first->parentWidget() != second->parentWidget()) continue;
            const QRect shared = first->geometry() & second->geometry();
            if (shared.isEmpty()) continue;
            const std::string pair = placeOf(first) + " and " + placeOf(second);
            const DesignOverlap* allowed = designOverlap(first, second);
            if (allowed == nullptr) {
                ADD_FAILURE() << pair << " overlap";
                continue;
            }
            switch (allowed->stacking) {
            case Stacking::Edge:
                EXPECT_LE(std::min(shared.width(), shared.height()), allowed->edge) << pair;
                break;
            case Stacking::Encloses: {
                const QWidget* frame = first->objectName() == allowed->first ? first : second;
                const QWidget* inner = frame == first ? second : first;
                EXPECT_TRUE(frame->geometry().contains(inner->geometry())) << pair;
                break;
            }
            case Stacking::Alternates:
                EXPECT_FALSE(first->isVisible() && second->isVisible()) << pair << " both shown";
                break;
            }
        }
    }
}

TEST_F(ControlNames, NoTwoSiblingsOverlapUnlessTheDesignStacksThem) {
    {
        SCOPED_TRACE("placeholder");
        expectSiblingsClear();
    }
    score("2222222221");
    ASSERT_TRUE(pieShown());
    SCOPED_TRACE("pie");
    expectSiblingsClear();
}

TEST_F(ControlNames, TheHintComponentIsTheWindowsOwn) {
    HintManager* hints = Form1->findChild<HintManager*>(QStringLiteral("MBHint1"));
    ASSERT_NE(hints, nullptr);
    EXPECT_EQ(hints, HintManager::instance());
    EXPECT_EQ(hints->parent(), Form1);
}

} // namespace
