// The printer drop-down against a private print server with two queues: the default listed first, the
// jobs on the queue the user picked, and the saved PDF on the default printer's page or on A4 without one.
#include "gui/desktop/FileDialog.h"
#include "gui/desktop/MessageBox.h"
#include "gui/dialogs/PrintOptionsDialog.h"
#include "gui/printing/PrintCommand.h"
#include "print/InterpretationPage.h"
#include "print/PrinterList.h"
#include "support/CupsTestServer.h"
#include "support/FindControl.h"
#include "support/PdfProbe.h"

#include <QApplication>
#include <QComboBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/ExampleCase.h"

namespace {

// Runs the real print command against a server of each test's own, which holds just the queues
// that the test adds. Run answers the options dialog from a callback while the command is still
// working; jobs and pageSize then read the outcome with lpstat and pdfinfo, independently of the
// program's own code.
class CupsQueues : public ::testing::Test {
protected:
    void SetUp() override {
        if (const QString why = CupsTestServer::unavailable(); !why.isEmpty())
            GTEST_SKIP() << "no private print server: " << why.toStdString();
        QString why;
        ASSERT_TRUE(m_server.start(&why)) << why.toStdString();
        MessageBox::setHeadless(true);
        MessageBox::clearHistory();
        FileDialog::setHeadless(true);
        FileDialog::clearHistory();
        setPrinterFactory({});
        setQueueLister({});
        // The dialog outlives the test and keeps its choices, so the documents and colour are set
        // again each time. The job and page counts below rely on both documents being chosen.
        if (!PrintDlg) PrintDlg = new PrintOptionsDialog;
        PrintDlg->chooseDocuments(true, true);
        PrintDlg->chooseColour(false);
    }
    void TearDown() override {
        MessageBox::setHeadless(false);
        FileDialog::setHeadless(false);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    void Run(const std::function<int(PrintOptionsDialog&)>& answer) {
        // The cast is unchecked: the next modal dialog has to be the print options.
        MessageBox::setNextModal(
            [answer](QDialog& d) { return answer(static_cast<PrintOptionsDialog&>(d)); });
        PatientCase c = exampleB();
        c.interpretationLines = {"Primera", "Segunda"};
        runPrintCommand(nullptr, c);
    }
    int jobs(const QString& queue) const {
        QString out;
        // Without "-W all" lpstat leaves out completed jobs, and a job that finished quickly would
        // not be counted.
        m_server.client("lpstat", {"-W", "all", "-o", queue}, &out);
        // For "alpha" a line starting "alpha-12 " counts, but one starting "alpha-2-7 " does not,
        // as that is a job of a queue named "alpha-2".
        return static_cast<int>(
            out.split('\n', Qt::SkipEmptyParts).filter(QRegularExpression("^" + queue + "-\\d+ ")).size());
    }
    static QString pageSize(const QString& pdf) {
        QProcess p;
        p.start("pdfinfo", {pdf});
        p.waitForFinished(20000);
        // Yields for example "612 x 792 pts (letter)", or an empty string when pdfinfo gives no
        // such line, which fails the callers' checks.
        return QRegularExpression(R"(Page size:\s*(.*))")
            .match(QString::fromUtf8(p.readAllStandardOutput()))
            .captured(1);
    }

    CupsTestServer m_server;
    QTemporaryDir m_saved;
};

TEST_F(CupsQueues, DefaultFirstAndTheJobsOnTheChosenQueue) {
    ASSERT_TRUE(m_server.addQueue("alpha", false));
    ASSERT_TRUE(m_server.addQueue("beta", true));
    EXPECT_EQ(printerQueues(), (QStringList{"beta", "alpha"}));

    QStringList listed;
    QString preselected;
    Run([&](PrintOptionsDialog& d) {
        const auto* box = findControl<QComboBox>(d, "PrinterBox");
        for (int i = 0; i < box->count(); ++i)
            listed << box->itemText(i);
        // Read before selectQueue, which would hide what the dialog had preselected.
        preselected = d.chosenQueue();
        d.selectQueue("alpha");
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(MessageBox::history().empty()) << MessageBox::history()[0].text.toStdString();
    EXPECT_EQ(listed, (QStringList{"beta", "alpha"}));
    EXPECT_EQ(preselected, "beta");
    EXPECT_GE(m_server.waitForCompletedJobs(2), 2);
    EXPECT_EQ(jobs("alpha"), 2) << "the report and the interpretation";
    EXPECT_EQ(jobs("beta"), 0);

    // Remembered for the run.
    Run([&](PrintOptionsDialog& d) {
        preselected = d.chosenQueue();
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(preselected, "alpha");
}

TEST_F(CupsQueues, SavedOnTheDefaultPrintersPageOrOnA4WithoutAny) {
    ASSERT_TRUE(m_server.addQueue("beta", true));
    ASSERT_TRUE(m_server.client("lpadmin", {"-p", "beta", "-o", "PageSize=Letter"}));
    // The answer must be in place before Run, which asks for the file name during the command.
    FileDialog::setNextAnswer(m_saved.filePath("letter.pdf"));
    Run([](PrintOptionsDialog&) { return PrintOptionsDialog::SavePdfResult; });
    EXPECT_TRUE(MessageBox::history().empty());
    EXPECT_TRUE(pageSize(m_saved.filePath("letter.pdf")).endsWith("(letter)"))
        << pageSize(m_saved.filePath("letter.pdf")).toStdString();
    EXPECT_EQ(jobs("beta"), 0);

    ASSERT_TRUE(m_server.removeQueue("beta"));
    // LPDEST could still name a default printer once the queue is gone.
    qunsetenv("LPDEST");
    MessageBox::setNextAnswer(QMessageBox::Ok);
    FileDialog::setNextAnswer(m_saved.filePath("a4.pdf"));
    // Starts true so that the check below fails if the callback never runs.
    bool okEnabled = true;
    Run([&](PrintOptionsDialog& d) {
        okEnabled = findControl<QPushButton>(d, "OKBtn")->isEnabled();
        return PrintOptionsDialog::SavePdfResult;
    });
    ASSERT_EQ(MessageBox::history().size(), 1u);
    EXPECT_EQ(MessageBox::history()[0].icon, MessageBox::Icon::Stop);
    EXPECT_TRUE(MessageBox::history()[0].text.contains("impresora predeterminada"));
    EXPECT_FALSE(okEnabled);
    EXPECT_TRUE(pageSize(m_saved.filePath("a4.pdf")).endsWith("(A4)"))
        << pageSize(m_saved.filePath("a4.pdf")).toStdString();
    // Two pages of report, the chart and the comments, plus one of interpretation.
    EXPECT_EQ(pdfPageCount(m_saved.filePath("a4.pdf")), 3);
}
} // namespace
