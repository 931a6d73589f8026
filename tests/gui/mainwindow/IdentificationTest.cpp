// The patient's identification from the notes dialog to the main window's labels and both printed documents.
#include "support/WindowFixture.h"

#include "support/FindControl.h"

#include "gui/dialogs/NotesDialog.h"
#include "gui/dialogs/PrintOptionsDialog.h"
#include "print/PrintTarget.h"
#include "support/PdfProbe.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace {

using Identification = WindowSetTest;

// Confirms the notes dialog after pasting each text into its field.
void confirmNotesPasting(const std::array<QString, 4>& texts) {
    // Queued before the click below, because that click opens the dialog the handler has to
    // answer. The texts are captured by value, so the handler keeps its own copies.
    MessageBox::setNextModal([texts](QDialog&) {
        std::array<QLineEdit*, 4> edits{};
        for (std::size_t i = 0; i < edits.size(); ++i)
            edits[i] = findControl<QLineEdit>(*PatientIdent, QStringLiteral("Edit%1").arg(i + 1));
        // Each field is emptied first, so the paste replaces what was there. Ctrl+V takes the
        // user's way in, through the field's own paste handling, which setText() would skip.
        for (std::size_t i = 0; i < edits.size(); ++i) {
            edits[i]->clear();
            QGuiApplication::clipboard()->setText(texts[i]);
            QTest::keyClick(edits[i], Qt::Key_V, Qt::ControlModifier);
        }
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(control<QToolButton>("SpeedButton8"), Qt::LeftButton);
}

// A QLabel on automatic format draws text that looks like markup as rich text. The samples hold
// tags, an entity and bare angle brackets to provoke that.
TEST_F(Identification, LabelsShowTheTextAsTyped) {
    const std::array<QString, 4> texts = {QStringLiteral("<i>Ana</i> &amp; Eva"), QStringLiteral("<br>12"),
                                          QStringLiteral("1 < 2 > 0"), QStringLiteral("<b>Dra.</b> Ruiz")};
    confirmNotesPasting(texts);
    const std::array<QLabel*, 4> labels = {control<QLabel>("Label33"), control<QLabel>("Label34"),
                                           control<QLabel>("Label35"), control<QLabel>("Label36")};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // text() returns the string as it was set, however it is drawn, so equality alone does not
        // tell plain text from rich; the width check below does.
        EXPECT_EQ(labels[i]->text(), texts[i]);
        // Markup read as such would drop the tags and take less room than the characters need.
        EXPECT_GE(labels[i]->sizeHint().width(), labels[i]->fontMetrics().horizontalAdvance(texts[i]))
            << texts[i].toStdString();
    }
}

// Four kinds of break go in: a newline, a tab, a trailing CR LF and the Unicode line separator
// U+2028.
TEST_F(Identification, PastedLineBreaksReachLabelAndPaperAsSpaces) {
    confirmNotesPasting({QStringLiteral("Ana\nLópez"), QStringLiteral("12\t34"), QStringLiteral("hoy\r\n"),
                         QStringLiteral("Dr.\u2028Gil")});
    const std::array<QLabel*, 4> labels = {control<QLabel>("Label33"), control<QLabel>("Label34"),
                                           control<QLabel>("Label35"), control<QLabel>("Label36")};
    // A second line would add a whole font height, far more than the 2 pixels allowed here.
    for (QLabel* label : labels)
        EXPECT_LE(label->sizeHint().height(), label->fontMetrics().height() + 2) << "one line";
    EXPECT_EQ(control<QLabel>("Label33")->text(), QStringLiteral("Ana López"));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The factory holds folder by reference, so it is taken out again right after printing, while
    // folder still exists.
    setPrinterFactory([&] { return std::make_unique<PdfFileTarget>(folder.path(), QSize(2480, 3508), 300); });
    // Ten scores leave no blank; with the placeholder showing, the print button would be disabled.
    score("1111111111");
    MessageBox::setNextModal([](QDialog&) {
        PrintDlg->chooseDocuments(true, true);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(control<QToolButton>("SpeedButton7"), Qt::LeftButton);
    setPrinterFactory({});
    const QStringList pdfs =
        QDir(folder.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    ASSERT_EQ(pdfs.size(), 2) << "report and interpretation";
    for (const QString& pdf : pdfs) {
        SCOPED_TRACE(pdf.toStdString());
        const QStringList lines = pdfLines(QDir(folder.path()).filePath(pdf));
        // Looks for the part within single lines, so a text broken over two lines on paper is not
        // found.
        const auto has = [&](const char* part) {
            return std::any_of(lines.begin(), lines.end(),
                               [&](const QString& line) { return line.contains(QString::fromUtf8(part)); });
        };
        EXPECT_TRUE(has("Ana López")) << lines.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(has("12 34"));
        EXPECT_TRUE(has("Dr. Gil"));
        // A break that was dropped instead of replaced would join the two words.
        EXPECT_FALSE(has("AnaLópez"));
    }
}

} // namespace
