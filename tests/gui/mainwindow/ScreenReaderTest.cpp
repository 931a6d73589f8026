// What a screen reader is told: the roles that decide what it takes for the window, the commands' keys,
// the factor rows as spin boxes, the chart's reading and the events that announce changes.
#include "AccessibleTree.h"
#include "support/WindowFixture.h"

#include "core/text/Texts.h"
#include "gui/dialogs/AboutDialog.h"
#include "gui/dialogs/HelpDialog.h"
#include "gui/dialogs/InterpretationDialog.h"
#include "gui/dialogs/NotesDialog.h"
#include "gui/widgets/HintManager.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// Readers get events only while the platform's accessibility is on, and the offscreen platform leaves it off.
void setReadersListening(bool on) {
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(on);
}

// Every event the program sends to readers while it lives.
struct Event {
    // The target is kept as a bare pointer and compared by identity with what of() returns; it is
    // not owned here.
    QAccessible::Event type;
    QAccessibleInterface* target;
    QVariant value;
};
// Global because the update handler is a plain function without a context argument. The fixture
// empties it around each test.
std::vector<Event> events;

void record(QAccessibleEvent* event) {
    QVariant value;
    // Only a value change carries a value, and the cast is valid for that type alone; other events
    // are stored with an invalid QVariant.
    if (event->type() == QAccessible::ValueChanged)
        value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
    events.push_back({event->type(), event->accessibleInterface(), value});
}

// Puts the recorder in place around the usual window set, so that tests can do something and then
// look through events for what readers were told.
class ScreenReader : public WindowSetTest {
protected:
    void SetUp() override {
        // Handler and activation come before the windows are built, so that these are created with
        // accessibility already on.
        QAccessible::installUpdateHandler(&record);
        setReadersListening(true);
        ASSERT_TRUE(QAccessible::isActive());
        WindowSetTest::SetUp();
        // Building the windows may send events of its own; tests start from an empty list.
        events.clear();
    }
    void TearDown() override {
        // Undone in the reverse order: the windows go first, while the handler is still in place,
        // and what they sent on the way is cleared last.
        WindowSetTest::TearDown();
        setReadersListening(false);
        QAccessible::installUpdateHandler(nullptr);
        events.clear();
    }
    // Without a target it counts the events of that type from any sender.
    static int count(QAccessible::Event type, QAccessibleInterface* target = nullptr) {
        int n = 0;
        for (const Event& e : events)
            if (e.type == type && (!target || e.target == target)) ++n;
        return n;
    }
};

// Readers take a frame for a window: only the window itself may be one, its panels are groupings.
TEST_F(ScreenReader, OnlyTheWindowIsAWindowItsPanelsAreGroupings) {
    QStringList windows;
    walk(of(Form1), [&](QAccessibleInterface* node) {
        // The main window is passed over, as it may rightly have one of these roles; anything
        // found below it is collected by name, so that one failure lists all offenders.
        if (node->object() == Form1) return;
        const QAccessible::Role role = node->role();
        if (role == QAccessible::Border || role == QAccessible::Window || role == QAccessible::Dialog)
            windows << node->object()->objectName();
    });
    EXPECT_TRUE(windows.isEmpty()) << windows.join(u' ').toStdString();
    for (const char* panel : {"Panel2", "Panel3", "Panel4", "Panel6", "Panel7", "Panel12"})
        EXPECT_EQ(of(control<QFrame>(panel))->role(), QAccessible::Grouping) << panel;
    EXPECT_EQ(of(PatientIdent->findChild<QFrame*>(QStringLiteral("Bevel5")))->role(), QAccessible::Separator);
}

// The key has to agree in three places: the button's shortcut, the text of its hint and the
// binding its press action gives to readers. The last is compared in native form, which can differ
// in spelling from the portable one.
TEST_F(ScreenReader, EveryCommandHasItsKeyInItsHintAndForReaders) {
    struct Command {
        const char* button;
        const char* key;
        QString hint;
    };
    const Command commands[] = {
        {"SpeedButton1", "Ctrl+Q", " Salir (Ctrl+Q)"},
        {"SpeedButton4", "Ctrl+N", " Nuevo (Ctrl+N)"},
        {"SpeedButton2", "Shift+F1", " Sobre (Shift+F1)"},
        {"SpeedButton3", "F1", " Ayuda (F1)"},
        {"SpeedButton8", "Ctrl+T", " Notas (Ctrl+T)"},
        {"SpeedButton5", "Ctrl+I", " Interpretación preliminar y @ medidas propuestas (Ctrl+I)"},
        {"SpeedButton7", "Ctrl+P", " Imprimir (Ctrl+P)"},
    };
    for (const Command& c : commands) {
        auto* button = control<QToolButton>(c.button);
        // The buttons take no focus, so clicking one leaves it where it was and the tab order
        // stays with the rows.
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << c.button;
        EXPECT_EQ(button->shortcut(), QKeySequence(QString::fromLatin1(c.key))) << c.button;
        EXPECT_EQ(HintManager::hintOf(button), c.hint) << c.button;
        QAccessibleActionInterface* actions = of(button)->actionInterface();
        ASSERT_NE(actions, nullptr) << c.button;
        EXPECT_EQ(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                  QStringList{QKeySequence(QString::fromLatin1(c.key)).toString(QKeySequence::NativeText)})
            << c.button;
    }
}

// A key runs what the click runs, and nothing while its button is disabled.
TEST_F(ScreenReader, EachKeyOpensItsWindowOnlyWhileItsButtonIsEnabled) {
    struct Case {
        const char* key;
        std::function<QDialog*()> window;
    };
    const Case cases[] = {
        {"Shift+F1", [] { return static_cast<QDialog*>(AboutBox); }},
        {"F1", [] { return static_cast<QDialog*>(HelpBox1); }},
        {"Ctrl+T", [] { return static_cast<QDialog*>(PatientIdent); }},
        {"Ctrl+I", [] { return static_cast<QDialog*>(Advice); }},
    };
    auto press = [](const char* key) {
        // Sent to the window and not to a widget, because the key has to be matched as a shortcut,
        // wherever the focus is.
        QTest::keySequence(Form1->windowHandle(), QKeySequence(QString::fromLatin1(key)));
    };
    maskEdit(1)->setFocus();
    // Placeholder shown: Interpretación and Imprimir are disabled, their keys do nothing.
    press("Ctrl+I");
    press("Ctrl+P");
    // A dialog opened late would go unnoticed without this wait, as there is no event to wait for
    // when nothing is to happen.
    QTest::qWait(300);
    EXPECT_EQ(MessageBox::unansweredCount(), 0);

    score("1111111111");
    for (const Case& c : cases) {
        QDialog* opened = nullptr;
        // Notes which dialog came up and rejects it at once, so that the next key finds the main
        // window free. The wait below keeps opened alive until the handler has run.
        MessageBox::setNextModal([&opened](QDialog& d) {
            opened = &d;
            return int{QDialog::Rejected};
        });
        press(c.key);
        ASSERT_TRUE(QTest::qWaitFor([&opened] { return opened != nullptr; })) << c.key;
        EXPECT_EQ(opened, c.window()) << c.key;
    }
    // New opens no dialog; its effect shows in factor 1 going from 1 back to blank.
    press("Ctrl+N");
    EXPECT_TRUE(QTest::qWaitFor([] { return text(1) == QStringLiteral(" "); }));
    EXPECT_TRUE(placeholderShown());
}

QAccessibleValueInterface* valueOf(QObject* o) {
    return of(o)->valueInterface();
}

// Gives the whole text a reader gets from the control, or an empty string where it has no text
// interface.
QString spoken(QObject* o) {
    QAccessibleTextInterface* text = of(o)->textInterface();
    return text ? text->text(0, text->characterCount()) : QString();
}

// Both halves of a row have to give the same role, name and range. They are read-only because
// typing has no effect, and a blank is no part of the range, which starts at 0.
TEST_F(ScreenReader, EachFactorBoxAndItsSpinButtonReadAsOneSpinBox) {
    struct Case {
        int row;
        int maximum;
    };
    for (const Case c : {Case{1, 3}, Case{2, 2}, Case{9, 2}, Case{10, 3}}) {
        for (QWidget* w :
             {static_cast<QWidget*>(maskEdit(c.row)), static_cast<QWidget*>(spinButton(c.row))}) {
            QAccessibleInterface* node = of(w);
            EXPECT_EQ(node->role(), QAccessible::SpinBox) << c.row;
            EXPECT_EQ(node->text(QAccessible::Name),
                      Texts::Factors[static_cast<std::size_t>(c.row - 1)].caption);
            EXPECT_TRUE(node->state().readOnly) << c.row;
            ASSERT_NE(valueOf(w), nullptr) << c.row;
            EXPECT_EQ(valueOf(w)->minimumValue().toInt(), 0);
            EXPECT_EQ(valueOf(w)->maximumValue().toInt(), c.maximum) << c.row;
        }
    }
    // A number cannot express blank, so the value is NaN and the text interface says the word
    // instead.
    EXPECT_TRUE(std::isnan(valueOf(maskEdit(1))->currentValue().toDouble()));
    EXPECT_EQ(spoken(maskEdit(1)), QStringLiteral("vacío"));
    EXPECT_EQ(spoken(spinButton(10)), QStringLiteral("1"));
    EXPECT_EQ(valueOf(spinButton(10))->currentValue().toInt(), 1);

    // Up and Down in the box: each step is a value change of the box and of its spin button.
    maskEdit(2)->setFocus();
    // Setting the focus may send events too; only those of the four keys are to count.
    events.clear();
    QTest::keyClick(maskEdit(2), Qt::Key_Up);
    QTest::keyClick(maskEdit(2), Qt::Key_Up);
    QTest::keyClick(maskEdit(2), Qt::Key_Down);
    QTest::keyClick(maskEdit(2), Qt::Key_Down);
    // The keys take the box from blank to 0, 1, 0 and back to blank, so the values told are 0, 1,
    // 0 and NaN. The spin button has to send four of its own.
    std::vector<QVariant> said;
    for (const Event& e : events)
        if (e.type == QAccessible::ValueChanged && e.target == of(maskEdit(2))) said.push_back(e.value);
    ASSERT_EQ(said.size(), 4u);
    EXPECT_EQ(said[0].toInt(), 0);
    EXPECT_EQ(said[1].toInt(), 1);
    EXPECT_EQ(said[2].toInt(), 0);
    EXPECT_TRUE(std::isnan(said[3].toDouble()));
    EXPECT_EQ(count(QAccessible::ValueChanged, of(spinButton(2))), 4);
    // Typing stays without effect.
    QTest::keyClicks(maskEdit(2), QStringLiteral("2"));
    EXPECT_EQ(text(2), QStringLiteral(" "));
}

// The description holds the whole result, whose shares add up to 79 + 3 + 8 + 5 + 5 = 100. The key
// only moves the focus to the pie so that it is read; the score texts are compared before and
// after because the key is pressed in a factor's edit.
TEST_F(ScreenReader, TheChartKeyReadsTheSectorsAndChangesNoScore) {
    QAccessibleInterface* pie = of(control<PieChart>("PieFlytt1"));
    score("1111111111");
    const QString result =
        QStringLiteral("Posibilidad actual de evitar nuevas lesiones 79 %, Circunstancias 3 %, "
                       "Susceptibilidad 8 %, Bacterias 5 %, Dieta 5 %");
    EXPECT_EQ(pie->text(QAccessible::Description), result);
    maskEdit(4)->setFocus();
    const auto before = form().factorTexts();
    QTest::keySequence(Form1->windowHandle(), QKeySequence(QStringLiteral("Ctrl+R")));
    EXPECT_TRUE(QTest::qWaitFor([] { return control<PieChart>("PieFlytt1")->hasFocus(); }));
    EXPECT_TRUE(pie->state().focused);
    EXPECT_TRUE(pie->state().focusable);
    EXPECT_EQ(form().factorTexts(), before);
    EXPECT_EQ(pie->text(QAccessible::Description), result);
}

// Qt's bridge turns a reorder into a children-changed signal of the wrong signature, which readers drop;
// a changed sector is renamed instead, and an unchanged one says nothing.
TEST_F(ScreenReader, AChartRefreshRenamesTheSectorsThatChanged) {
    QAccessibleInterface* pie = of(control<PieChart>("PieFlytt1"));
    score("1111111111");
    ASSERT_EQ(pie->childCount(), 5);
    // Takes the sectors' names as they are at the time of the call, so that one list can be had
    // before the change and one after.
    auto names = [pie] {
        QStringList texts;
        for (int i = 0; i < pie->childCount(); ++i)
            texts << pie->child(i)->text(QAccessible::Name);
        return texts;
    };
    const QStringList before = names();
    events.clear();
    maskEdit(1)->setText(QStringLiteral("3"));
    const QStringList after = names();
    EXPECT_EQ(count(QAccessible::ObjectReorder), 0);
    int changed = 0;
    // The expected count comes from the names themselves: a sector whose name differs must send
    // exactly one event, a sector whose name is the same must send none.
    for (int i = 0; i < 5; ++i) {
        const int expected = before[i] != after[i] ? 1 : 0;
        changed += expected;
        EXPECT_EQ(count(QAccessible::NameChanged, pie->child(i)), expected) << i;
    }
    EXPECT_GE(changed, 2); // the green and the yellow share at least
    EXPECT_GE(count(QAccessible::DescriptionChanged, pie), 1);
    events.clear();
    // The same text again, followed by leaving the edit: neither way may announce anything, or
    // readers would repeat the sectors without a change.
    maskEdit(1)->setText(QStringLiteral("3"));
    maskEdit(5)->setFocus();
    maskEdit(1)->setFocus(); // the exit re-applies an unchanged score
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(count(QAccessible::NameChanged, pie->child(i)), 0) << i;
    EXPECT_EQ(count(QAccessible::ObjectReorder), 0);
}

TEST_F(ScreenReader, EveryDialogIsNamedByItsTitleAndTheNotesFieldsByTheirCaptions) {
    // The list's type is spelled out because the four pointers are of different classes and only
    // share QDialog as a base.
    for (QDialog* dialog : std::initializer_list<QDialog*>{PatientIdent, AboutBox, HelpBox1, Advice}) {
        QAccessibleInterface* node = of(dialog);
        EXPECT_EQ(node->role(), QAccessible::Dialog) << dialog->objectName().toStdString();
        EXPECT_EQ(node->text(QAccessible::Name), dialog->windowTitle());
        EXPECT_FALSE(dialog->windowTitle().trimmed().isEmpty());
    }
    const std::pair<const char*, const char*> fields[] = {{"Edit1", "Nombre"},
                                                          {"Edit2", "Número de identificación"},
                                                          {"Edit3", "Fecha"},
                                                          {"Edit4", "Examinador"}};
    for (const auto& [edit, caption] : fields) {
        QAccessibleInterface* node = of(PatientIdent->findChild<QWidget*>(QLatin1String(edit)));
        EXPECT_EQ(node->text(QAccessible::Name), QString::fromUtf8(caption)) << edit;
        // Besides the name, the field must be tied to one label on the dialog, whose text is the
        // caption itself, without a mnemonic mark.
        const auto labels = node->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1) << edit;
        EXPECT_EQ(static_cast<QLabel*>(labels[0].first->object())->text(), QString::fromUtf8(caption));
    }
    EXPECT_EQ(of(PatientIdent->findChild<QWidget*>(QStringLiteral("SMemo1")))->text(QAccessible::Name),
              QStringLiteral("Comentarios"));
}

// Readers say an alert's name and then its text, which they take from its label; a description would
// say the text once more.
TEST_F(ScreenReader, AMessageBoxIsAnAlertThatSaysItsText) {
    struct Case {
        QString title, text, name;
    };
    // Without a title the box takes the message as its name; with one, the title is the name and
    // the message is left to the label.
    for (const Case& c :
         {Case{QString(), Texts::OutOfRange, Texts::OutOfRange},
          Case{QStringLiteral("Imprimir"), Texts::PrintNoAnswer, QStringLiteral("Imprimir")}}) {
        QMessageBox box(QMessageBox::Critical, c.title, c.text, QMessageBox::Ok, Form1);
        QAccessibleInterface* node = of(&box);
        EXPECT_EQ(node->role(), QAccessible::AlertMessage);
        EXPECT_EQ(node->text(QAccessible::Name), c.name);
        EXPECT_TRUE(node->text(QAccessible::Description).isEmpty());
        // Exactly one label may hold the message: none would leave it unsaid, two would have it
        // read twice.
        int texts = 0;
        walk(node, [&](QAccessibleInterface* n) {
            if (n->role() == QAccessible::StaticText && n->text(QAccessible::Name) == c.text) ++texts;
        });
        EXPECT_EQ(texts, 1) << c.text.toStdString();
    }
}

} // namespace
