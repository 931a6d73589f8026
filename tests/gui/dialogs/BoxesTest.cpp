// The about and help boxes and the splash window: their names, captions, sizes, texts, and that the boxes'
// OK button closes them.
#include "core/text/Texts.h"
#include "gui/desktop/MessageBox.h"
#include "gui/dialogs/AboutDialog.h"
#include "gui/dialogs/HelpDialog.h"
#include "gui/dialogs/SplashScreen.h"
#include "support/FindControl.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Checks the about, help and splash windows against their expected control names, and the two
// boxes also against their texts, fonts and fixed sizes. To test closing, runAndClose() first
// queues a callback with setNextModal() and then calls execModal(); the callback shows the box,
// presses OK by mouse or Return and passes on the result. Both boxes go through this twice, once
// each way, so they must also work when opened again. The splash window is checked for its
// controls only.
void expectFixedClient(const QDialog& box, QSize client) {
    EXPECT_EQ(box.size(), client);
    EXPECT_EQ(box.minimumSize(), client);
    EXPECT_EQ(box.maximumSize(), client);
}

// Runs the box as the program does and closes it the way named; returns the modal result.
int runAndClose(QDialog& box, QPushButton* ok, bool byKey) {
    MessageBox::setNextModal([ok, byKey](QDialog& dialog) {
        dialog.show();
        // Focus and frame position are read after the window is exposed, when the window system
        // has placed it.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.focusWidget(), ok);
        const QPoint offCentre = dialog.frameGeometry().center() - dialog.screen()->geometry().center();
        // The length adds both axes, so 2 allows for a pixel of rounding in each direction.
        EXPECT_LE(offCentre.manhattanLength(), 2);
        // Return is sent to the dialog, not to the button, so this way passes only if the dialog
        // itself turns the key into a press of OK.
        if (byKey)
            QTest::keyClick(&dialog, Qt::Key_Return);
        else
            QTest::mouseClick(ok, Qt::LeftButton);
        // The callback never hides the box, so it is the click or the key that must have done so.
        EXPECT_FALSE(dialog.isVisible());
        return dialog.result();
    });
    return MessageBox::execModal(box);
}

TEST(AboutBox, EveryControlUnderItsName) {
    AboutDialog box;
    expectNamedControls(box, "AboutBox",
                        {{"Panel1", &QFrame::staticMetaObject},
                         {"ProgramIcon", &QLabel::staticMetaObject},
                         {"ProductName", &QLabel::staticMetaObject},
                         {"Version", &QLabel::staticMetaObject},
                         {"Resolution", &QLabel::staticMetaObject},
                         {"Description1", &QLabel::staticMetaObject},
                         {"Description2", &QLabel::staticMetaObject},
                         {"Description3", &QLabel::staticMetaObject},
                         {"Credits1", &QLabel::staticMetaObject},
                         {"Credits2", &QLabel::staticMetaObject},
                         {"OKButton", &QPushButton::staticMetaObject}});
}

TEST(AboutBox, ShowsProgramTextsInItsFixedFrame) {
    AboutDialog box;
    const auto label = [&box](const char* name) { return findControl<QLabel>(box, name); };
    QLabel* const icon = label("ProgramIcon");
    QPushButton* const ok = findControl<QPushButton>(box, "OKButton");
    EXPECT_EQ(box.windowTitle(), QStringLiteral(" Sobre el Velantro"));
    expectFixedClient(box, QSize(528, 549));
    EXPECT_EQ(icon->size(), QSize(93, 81));
    // With scaled contents the picture fills the 93 by 81 label whatever its own size.
    EXPECT_TRUE(icon->hasScaledContents());
    EXPECT_EQ(label("ProductName")->text(), Texts::AboutProduct);
    EXPECT_EQ(label("Version")->text(), Texts::AboutVersion);
    EXPECT_EQ(label("Resolution")->text(), Texts::AboutResolution);
    EXPECT_EQ(ok->text(), QStringLiteral("De acuerdo"));
    EXPECT_TRUE(ok->font().bold());
    EXPECT_EQ(ok->font().pixelSize(), 13);

    // Qt polishes fonts and settles layouts when a window is shown, so the labels are measured
    // only after this.
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // Control names count from 1 and the array from 0, so entry 0 belongs to Description1. Each
    // entry needs a label of its own, since the lookup goes by the size of the array.
    for (std::size_t i = 0; i < Texts::AboutDescription.size(); ++i)
        EXPECT_EQ(label(QStringLiteral("Description%1").arg(i + 1).toLatin1().constData())->text(),
                  Texts::AboutDescription[i]);
    for (const char* name : {"ProductName", "Version", "Resolution", "Description1", "Description2",
                             "Description3", "Credits1", "Credits2"}) {
        SCOPED_TRACE(name);
        const QLabel* text = label(name);
        // By default a QLabel guesses whether its text is markup; plain text rules that out.
        EXPECT_EQ(text->textFormat(), Qt::PlainText);
        EXPECT_EQ(text->font().pixelSize(), 16);
        EXPECT_FALSE(text->text().isEmpty());
        // Every line of a label fits inside it and inside the panel.
        const int needed = text->wordWrap() ? text->heightForWidth(text->width()) : text->sizeHint().height();
        // For a wrapped text the height needed depends on the label's width, hence
        // heightForWidth() above; an unwrapped one needs just its size hint.
        EXPECT_GE(text->height(), needed);
        // The panel's inner bevel holds the texts.
        const QWidget* contents = text->parentWidget();
        EXPECT_TRUE(findControl<QFrame>(box, "Panel1")->isAncestorOf(contents));
        EXPECT_TRUE(contents->rect().contains(QRect(text->mapTo(contents, QPoint()), text->size())));
    }
    // Hidden again so that the runs below open the box themselves.
    box.hide();

    EXPECT_EQ(runAndClose(box, ok, false), QDialog::Accepted);
    EXPECT_EQ(runAndClose(box, ok, true), QDialog::Accepted);
}

TEST(HelpBox, EveryControlUnderItsName) {
    HelpDialog box;
    expectNamedControls(box, "HelpBox1",
                        {{"Panel1", &QFrame::staticMetaObject},
                         {"Memo1", &QPlainTextEdit::staticMetaObject},
                         {"OKButton", &QPushButton::staticMetaObject}});
}

TEST(Splash, EveryControlUnderItsName) {
    SplashScreen splash;
    // QTimer is a plain QObject and not a widget, yet it is expected under its name like the
    // others.
    expectNamedControls(splash, "SplashForm",
                        {{"Panel1", &QFrame::staticMetaObject},
                         {"Image1", &QLabel::staticMetaObject},
                         {"Timer1", &QTimer::staticMetaObject}});
}

TEST(HelpBox, HoldsTheGuideLineForLineAndCloses) {
    HelpDialog box;
    QPushButton* const ok = findControl<QPushButton>(box, "OKButton");
    QPlainTextEdit* const memo = findControl<QPlainTextEdit>(box, "Memo1");
    EXPECT_EQ(box.windowTitle(), QStringLiteral(" Ayuda "));
    expectFixedClient(box, QSize(504, 397));
    EXPECT_EQ(ok->text(), QStringLiteral("De acuerdo"));
    EXPECT_EQ(ok->font().pixelSize(), 13);

    const QTextDocument* text = memo->document();
    // Asserted first because the loop reads exactly 32 blocks and 32 help lines by index. Blocks
    // count from 0, while the failure message counts lines from 1.
    ASSERT_EQ(text->blockCount(), 32);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(text->findBlockByNumber(i).text(), Texts::HelpLines[i]) << "line " << i + 1;
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo->font().pixelSize(), 17);
    EXPECT_EQ(memo->palette().color(QPalette::Base), memo->palette().color(QPalette::Button));
    EXPECT_EQ(memo->palette().color(QPalette::Text), QColor(Qt::black));

    EXPECT_EQ(runAndClose(box, ok, false), QDialog::Accepted);
    // Shown again unchanged.
    EXPECT_EQ(runAndClose(box, ok, true), QDialog::Accepted);
    // toPlainText() puts a line feed between blocks and none after the last, the same form that
    // join() gives. Checked after both runs, it shows that closing and reopening left the text
    // alone.
    EXPECT_EQ(memo->toPlainText(), Texts::HelpLines.join(QLatin1Char('\n')));
}

} // namespace
