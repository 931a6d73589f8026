// The about and help boxes: their captions, sizes, texts, and that their OK button closes them.
#include "About.h"
#include "BoxPanel.h"
#include "Helpbox.h"
#include "MessageBox.h"
#include "Texts.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

// Opens the about and help boxes, compares their captions, fonts and texts with the expected ones,
// and closes each box twice, first by a click and then by Return. ExpectFixedClient() wants the
// minimum and maximum size equal to the current one, which leaves no room for resizing.
// RunAndClose() has to register its handler with SetNextModal() before ExecModal() runs the box,
// because the handler does the showing, checking and closing.
void ExpectFixedClient(const QDialog& box, QSize client) {
    EXPECT_EQ(box.size(), client);
    EXPECT_EQ(box.minimumSize(), client);
    EXPECT_EQ(box.maximumSize(), client);
}

// Runs the box as the program does and closes it the way named; returns the modal result.
int RunAndClose(QDialog& box, QPushButton* ok, bool byKey) {
    MessageBox::SetNextModal([ok, byKey](QDialog& dialog) {
        dialog.show();
        // Focus and frame position are settled only once the window is on screen, so the checks
        // below wait for it.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.focusWidget(), ok);
        const QPoint offCentre = dialog.frameGeometry().center() - dialog.screen()->geometry().center();
        // Centres are rounded to whole pixels, so a small offset is allowed: (1, -1) adds up to 2
        // and passes, (2, 1) does not.
        EXPECT_LE(offCentre.manhattanLength(), 2);
        // Return is sent to the dialog, not to the button, so it closes the box by way of the
        // dialog's default button.
        if (byKey)
            QTest::keyClick(&dialog, Qt::Key_Return);
        else
            QTest::mouseClick(ok, Qt::LeftButton);
        // The box must be closed by the time the click or key call returns, since the result is
        // read right after.
        EXPECT_FALSE(dialog.isVisible());
        return dialog.result();
    });
    return MessageBox::ExecModal(box);
}

TEST(AboutBox, ShowsProgramTextsInItsFixedFrame) {
    TAboutBox box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral(" Sobre el Velantro"));
    ExpectFixedClient(box, QSize(528, 549));
    EXPECT_EQ(box.ProgramIcon->size(), QSize(93, 81));
    EXPECT_TRUE(box.ProgramIcon->hasScaledContents());
    EXPECT_EQ(box.ProductName->text(), Texts::AboutProduct);
    EXPECT_EQ(box.Version->text(), Texts::AboutVersion);
    EXPECT_EQ(box.Resolution->text(), Texts::AboutResolution);
    EXPECT_EQ(box.OKButton->text(), QStringLiteral("De acuerdo"));
    EXPECT_TRUE(box.OKButton->font().bold());
    EXPECT_EQ(box.OKButton->font().pixelSize(), 13);

    box.show();
    // The label heights and positions measured below need the layout of a shown window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    std::vector<QLabel*> labels{box.ProductName, box.Version, box.Resolution};
    labels.insert(labels.end(), box.Description.begin(), box.Description.end());
    labels.insert(labels.end(), box.Credits.begin(), box.Credits.end());
    for (std::size_t i = 0; i < box.Description.size(); ++i)
        EXPECT_EQ(box.Description[i]->text(), Texts::AboutDescription[i]);
    for (QLabel* label : labels) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->font().pixelSize(), 16);
        EXPECT_FALSE(label->text().isEmpty());
        // Every line of a label fits inside it and inside the panel.
        const int needed =
            label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        // A wrapped label's height depends on its width, so it is asked for at the actual width;
        // the size hint serves only the unwrapped ones.
        EXPECT_GE(label->height(), needed);
        QWidget* contents = box.Panel1->Contents();
        // The label's corner is mapped into the panel's contents, as its own position is relative
        // to its direct parent.
        EXPECT_TRUE(contents->rect().contains(QRect(label->mapTo(contents, QPoint()), label->size())));
    }
    // Hidden again so that RunAndClose() starts from a closed box and checks focus and centring on
    // a new showing.
    box.hide();

    EXPECT_EQ(RunAndClose(box, box.OKButton, false), QDialog::Accepted);
    EXPECT_EQ(RunAndClose(box, box.OKButton, true), QDialog::Accepted);
}

TEST(HelpBox, HoldsTheGuideLineForLineAndCloses) {
    THelpBox1 box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral(" Ayuda "));
    ExpectFixedClient(box, QSize(504, 397));
    EXPECT_EQ(box.OKButton->text(), QStringLiteral("De acuerdo"));
    EXPECT_EQ(box.OKButton->font().pixelSize(), 13);

    const QTextDocument* text = box.Memo1->document();
    // The document holds one block per guide line, so a matching count makes the loop cover the
    // whole text.
    ASSERT_EQ(text->blockCount(), 32);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(text->findBlockByNumber(i).text(), Texts::HelpLines[i]) << "line " << i + 1;
    EXPECT_TRUE(box.Memo1->isReadOnly());
    EXPECT_EQ(box.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(box.Memo1->font().pixelSize(), 17);
    EXPECT_EQ(box.Memo1->palette().color(QPalette::Base), box.Memo1->palette().color(QPalette::Button));
    EXPECT_EQ(box.Memo1->palette().color(QPalette::Text), QColor(Qt::black));

    EXPECT_EQ(RunAndClose(box, box.OKButton, false), QDialog::Accepted);
    // Shown again unchanged.
    EXPECT_EQ(RunAndClose(box, box.OKButton, true), QDialog::Accepted);
    // Compared as one string after both showings, so a line added, lost or changed by reopening is
    // caught.
    EXPECT_EQ(box.Memo1->toPlainText(), Texts::HelpLines.join(QLatin1Char('\n')));
}

} // namespace
