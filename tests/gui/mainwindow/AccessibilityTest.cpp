// The window as a screen reader sees it through Qt's accessibility interfaces.
#include "AccessibleTree.h"
#include "support/WindowFixture.h"

#include "core/text/Texts.h"
#include "gui/widgets/SpinButton.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

#include <functional>

namespace {

using Accessibility = WindowSetTest;

// Every control reached from the window carries a name; those without a caption of their own a description.
TEST_F(Accessibility, EveryControlHasANameAndTheUncaptionedOnesADescription) {
    QStringList unnamed, undescribed;
    int controls = 0;
    // The visitor only collects offenders and the checks come after the walk, so one run lists
    // every control at fault instead of the first.
    walk(of(Form1), [&](QAccessibleInterface* node) {
        // An interface need not stand for a QObject, so this may be null; qobject_cast passes null
        // through, such a node counts as no control, and the parent lookups below are never
        // reached with it.
        QObject* o = node->object();
        const bool control = qobject_cast<QAbstractButton*>(o) || qobject_cast<QLineEdit*>(o) ||
                             qobject_cast<QComboBox*>(o) || qobject_cast<SpinButton*>(o) ||
                             qobject_cast<QLabel*>(o) || qobject_cast<QPlainTextEdit*>(o) ||
                             qobject_cast<PieChart*>(o);
        if (!control) return;
        // A combo's own text box is read as the combo.
        if (qobject_cast<QLineEdit*>(o) && qobject_cast<QComboBox*>(o->parent())) return;
        // Counted only after a combo's inner edit has been left out, so the total holds each combo
        // once.
        ++controls;
        const QString what = QString::fromLatin1(o->metaObject()->className()) + QLatin1Char(' ') +
                             node->text(QAccessible::Name);
        if (node->text(QAccessible::Name).trimmed().isEmpty()) unnamed << what;
        // The last test looks at the parent: the parts inside a spin button are excused from a
        // description, while the spin button itself still needs one.
        const bool captioned = qobject_cast<QLabel*>(o) || qobject_cast<QPlainTextEdit*>(o) ||
                               qobject_cast<PieChart*>(o) || qobject_cast<SpinButton*>(o->parent());
        if (!captioned && node->text(QAccessible::Description).trimmed().isEmpty()) undescribed << what;
    });
    // Guards against an empty pass: had the walk stopped near the root, both lists would be empty
    // and the two checks below would succeed.
    EXPECT_GT(controls, 60);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(u'\n').toStdString();
    EXPECT_TRUE(undescribed.isEmpty()) << undescribed.join(u'\n').toStdString();
}

TEST_F(Accessibility, FactorsCommandsAndSettingsAreNamedAsTheirCaptionsAndHints) {
    struct Case {
        QObject* control;
        QString name;
        // Compared untrimmed, so the leading space and any line break belong to the expected text;
        // only the start is given, and the rest of the hint may change freely.
        QString descriptionStart;
    };
    const Case cases[] = {
        {maskEdit(1), "Experiencia de caries", " Experiencia de caries, incluyendo lesiones"},
        {spinButton(3), "Dieta, contenido", " Contenido de carbohidratos fermentables: \n"},
        {maskEdit(10), "Dictamen Clínico", " Opinión del examinador"},
        {control<QToolButton>("SpeedButton1"), "Salir", " Salir "},
        {control<QToolButton>("SpeedButton5"), "Interpretación preliminar y medidas propuestas",
         " Interpretación preliminar y \n"},
        {control<QLabel>("Label6"), "Estreptococos mutans", " Estimación de los niveles"},
        {control<QLabel>("Label20"), "0-3", "0 = Mejor de lo que"},
    };
    for (const Case& c : cases) {
        QAccessibleInterface* node = of(c.control);
        // Ends the test here, since the checks below dereference the interface.
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->text(QAccessible::Name), c.name);
        EXPECT_TRUE(node->text(QAccessible::Description).startsWith(c.descriptionStart))
            << c.name.toStdString() << ": " << node->text(QAccessible::Description).toStdString();
    }
    // Hints that never show are not read: the green entry's key and the English swatch texts.
    EXPECT_TRUE(of(control<QFrame>("Panel1"))->text(QAccessible::Description).isEmpty());
    EXPECT_TRUE(of(control<Swatch>("Shape2"))->text(QAccessible::Description).isEmpty());
}

TEST_F(Accessibility, EachSettingComboIsLabelledByItsCaption) {
    // Qt reads a combo by its current text; its caption reaches the reader through this relation.
    struct Case {
        QComboBox* combo;
        QLabel* caption;
        const char* descriptionStart;
    };
    for (const Case& c :
         {Case{control<QComboBox>("ComboBox2"), control<QLabel>("Label22"), " El examinador puede querer"},
          Case{control<QComboBox>("ComboBox1"), control<QLabel>("Label21"),
               " El paciente puede pertenecer"}}) {
        // Each entry pairs an interface with its relation, so first is the labelling object's
        // interface; the filter leaves out other kinds of relation.
        const auto labels = of(c.combo)->relations(QAccessible::Label);
        // Exactly one label: none would make the index below invalid, and a second would leave the
        // reader with two captions.
        ASSERT_EQ(labels.size(), 1) << c.caption->text().toStdString();
        EXPECT_EQ(labels[0].first->object(), c.caption);
        EXPECT_TRUE(
            of(c.combo)->text(QAccessible::Description).startsWith(QLatin1String(c.descriptionStart)));
    }
}

// Asks for the pie's children afresh on every call, so the result follows what is drawn now. Names
// are kept in child order, which makes a list comparison check the order too.
QStringList sectors() {
    QStringList names;
    QAccessibleInterface* pie = of(control<PieChart>("PieFlytt1"));
    for (int i = 0; i < pie->childCount(); ++i) {
        QAccessibleInterface* sector = pie->child(i);
        // A reader also moves upwards and sideways, so each child must lead back to the pie and to
        // its own index.
        EXPECT_EQ(sector->parent(), pie);
        EXPECT_EQ(pie->indexOfChild(sector), i);
        names << sector->text(QAccessible::Name);
    }
    return names;
}

TEST_F(Accessibility, ThePieReadsItsDrawnSectorsAndThePlaceholderWhileHidden) {
    QAccessibleInterface* pie = of(control<PieChart>("PieFlytt1"));
    ASSERT_NE(pie, nullptr);
    EXPECT_EQ(pie->role(), QAccessible::Chart);
    const QString placeholder =
        QStringLiteral("AQUÍ aparecerá un Velantro cuando se introduzcan un mínimo de "
                       "siete valores en las casillas de la derecha");
    EXPECT_EQ(pie->text(QAccessible::Description), placeholder);
    EXPECT_TRUE(sectors().isEmpty());

    struct Case {
        const char* scores;
        QStringList sectors; // counterclockwise from three o'clock, as drawn
    };
    // The shares are whole percentages of one pie: in the first case 79 + 3 + 8 + 5 + 5 = 100, in
    // the second the first sector takes all 100.
    const Case cases[] = {
        {"1111111111",
         {"Posibilidad actual de evitar nuevas lesiones 79 %", "Circunstancias 3 %", "Susceptibilidad 8 %",
          "Bacterias 5 %", "Dieta 5 %"}},
        // Thin sectors are drawn and read, even when they round to nothing.
        {"0000000000",
         {"Posibilidad actual de evitar nuevas lesiones 100 %", "Circunstancias 0 %", "Susceptibilidad 0 %",
          "Bacterias 0 %", "Dieta 0 %"}},
    };
    for (const Case& c : cases) {
        score(c.scores);
        // Separates a pie that never appeared from one whose sectors read wrongly.
        ASSERT_TRUE(pieShown()) << c.scores;
        const QStringList seen = sectors();
        EXPECT_EQ(seen, c.sectors) << c.scores << ": " << seen.join(u" | ").toStdString();
    }
    // Six digits are left, one short of the seven values the placeholder asks for. Coming after a
    // drawn pie, this checks that the old sectors disappear from the tree again.
    score("bbbb111111");
    ASSERT_TRUE(placeholderShown());
    EXPECT_TRUE(sectors().isEmpty());
    EXPECT_EQ(pie->text(QAccessible::Description), placeholder);
}

} // namespace
