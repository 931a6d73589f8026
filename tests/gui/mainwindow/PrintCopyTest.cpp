// The print button's two outputs, paper and the saved copy, carry the same interpretation as the window
// shows it.
#include "support/WindowFixture.h"

#include "core/advice/AdviceText.h"
#include "core/model/RiskModel.h"
#include "gui/desktop/FileDialog.h"
#include "gui/dialogs/InterpretationDialog.h"
#include "gui/dialogs/PrintOptionsDialog.h"
#include "print/PrintTarget.h"
#include "support/PdfProbe.h"

#include <QDir>
#include <QTemporaryDir>

#include <cmath>

namespace {

using PrintCopy = WindowSetTest;

TEST_F(PrintCopy, TheCopyShowsTheInterpretationAsPrinted) {
    // A 40-60 case whose text holds a line wider than the window's box.
    score("1133130000");
    ASSERT_EQ(AdviceText::riskBand(RiskModel::chanceShare()), AdviceText::Band::Band4060);
    // Two folders, so that the saved copy does not count among the printed files below.
    QTemporaryDir printed, saved;
    ASSERT_TRUE(printed.isValid() && saved.isValid());
    setPrinterFactory(
        [&] { return std::make_unique<PdfFileTarget>(printed.path(), QSize(2480, 3508), 300); });
    FileDialog::setHeadless(true);

    MessageBox::setNextModal([](QDialog&) {
        PrintDlg->chooseDocuments(false, true);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(control<QToolButton>("SpeedButton7"), Qt::LeftButton);
    // More lines shown than the text has means that the window wrapped one. Without a wrap the
    // test could not tell whether the outputs handle the wide line alike.
    ASSERT_GT(Advice->displayedLines().size(), Advice->adviceLines().size()) << "a line wraps in the window";
    const QString copy = saved.filePath("copia.pdf");
    // Chooses no documents, so the copy has to follow the choice left by the first run, and ends
    // the dialog with the result for saving instead of Accepted.
    MessageBox::setNextModal([](QDialog&) { return PrintOptionsDialog::SavePdfResult; });
    // The file name is queued before the click, as the save runs within it.
    FileDialog::setNextAnswer(copy);
    QTest::mouseClick(control<QToolButton>("SpeedButton7"), Qt::LeftButton);
    // The factory refers to the local folder printed and must not outlive it.
    setPrinterFactory({});
    FileDialog::setHeadless(false);
    EXPECT_EQ(FileDialog::unansweredCount(), 0);

    const QStringList pdfs = QDir(printed.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1) << "the interpretation alone";
    const QStringList onPaper = pdfLines(printed.filePath(pdfs[0]), 0);
    ASSERT_EQ(pdfPageCount(copy), 1) << "the same choice: the interpretation alone";
    const QStringList inCopy = pdfLines(copy, 0);
    ASSERT_FALSE(onPaper.isEmpty());
    // Joined into one string, a difference in wording, order or line breaks fails, and the message
    // shows both texts whole.
    EXPECT_EQ(inCopy.join(QLatin1Char('|')).toStdString(), onPaper.join(QLatin1Char('|')).toStdString());
}

} // namespace
