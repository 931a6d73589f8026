// The application object as the program makes it, one after another in this process, under LANG=C.
#include "app/WindowSet.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The caller owns the menu Qt creates, hence the unique_ptr. The mnemonic mark and the shortcut
// after the tab are cut off, so "&Copiar\tCtrl+C" is compared as "Copiar".
QStringList menuTexts(QLineEdit& edit) {
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    return texts;
}

TEST(Application, QtsOwnTextsAreSpanishWhateverTheLocale) {
    // Under the C locale Qt's own texts would be English, so Spanish ones can only come from
    // makeApplication().
    ASSERT_EQ(qgetenv("LANG"), "C") << "run under LANG=C, as ctest does";
    // Declared before the widgets so that it is destroyed after them; Qt widgets need a living
    // application.
    const auto app = WindowSet::makeApplication("velantro");
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text().remove(QLatin1Char('&')), "Aceptar");
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')), "Cancelar");

    QLineEdit editable(QStringLiteral("texto"));
    const QStringList all = menuTexts(editable);
    for (const char* expected : {"Deshacer", "Rehacer", "Cortar", "Copiar", "Pegar", "Seleccionar todo"})
        EXPECT_TRUE(all.contains(QLatin1String(expected)))
            << expected << " in " << all.join(u", ").toStdString();

    QLineEdit readOnly(QStringLiteral("1"));
    // A read-only field has no editing entries such as cut and paste in its menu, so only copying
    // and selecting are checked.
    readOnly.setReadOnly(true);
    const QStringList some = menuTexts(readOnly);
    EXPECT_TRUE(some.contains(QStringLiteral("Copiar"))) << some.join(u", ").toStdString();
    EXPECT_TRUE(some.contains(QStringLiteral("Seleccionar todo"))) << some.join(u", ").toStdString();
}

TEST(Application, KnowsOnlyItsNameAndKeepsQtsEnvironment) {
    // Qt reads this while the application is being created, so it must be set first.
    qputenv("QT_SCALE_FACTOR", "1.5");
    {
        const auto app = WindowSet::makeApplication("/usr/bin/velantro");
        EXPECT_EQ(QCoreApplication::arguments(), QStringList{QStringLiteral("/usr/bin/velantro")});
        EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        EXPECT_EQ(QGuiApplication::platformName(), "offscreen");
        ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
        EXPECT_DOUBLE_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.5);
    }
    // The environment outlives the application, so without this the next one made in the process
    // would be scaled too.
    qunsetenv("QT_SCALE_FACTOR");
}

} // namespace
