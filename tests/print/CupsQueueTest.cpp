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

class CupsQueues : public ::testing::Test {
protected:
    void SetUp() override {
        if (const QString why = CupsTestServer::Unavailable(); !why.isEmpty())
            GTEST_SKIP() << "no private print server: " << why.toStdString();
        QString why;
        ASSERT_TRUE(server.Start(&why)) << why.toStdString();
        MessageBox::SetHeadless(true);
        MessageBox::ClearHistory();
        FileDialog::SetHeadless(true);
        FileDialog::ClearHistory();
        SetPrinterFactory({});
        SetQueueLister({});
        if (!PrintDlg) PrintDlg = new PrintOptionsDialog;
        PrintDlg->ChooseDocuments(true, true);
        PrintDlg->ChooseColour(false);
    }
    void TearDown() override {
        MessageBox::SetHeadless(false);
        FileDialog::SetHeadless(false);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    void Run(const std::function<int(PrintOptionsDialog&)>& answer) {
        MessageBox::SetNextModal(
            [answer](QDialog& d) { return answer(static_cast<PrintOptionsDialog&>(d)); });
        PatientCase c = ExampleB();
        c.interpretationLines = {"Primera", "Segunda"};
        RunPrintCommand(nullptr, c);
    }
    int Jobs(const QString& queue) const {
        QString out;
        server.Client("lpstat", {"-W", "all", "-o", queue}, &out);
        return static_cast<int>(
            out.split('\n', Qt::SkipEmptyParts).filter(QRegularExpression("^" + queue + "-\\d+ ")).size());
    }
    static QString PageSize(const QString& pdf) {
        QProcess p;
        p.start("pdfinfo", {pdf});
        p.waitForFinished(20000);
        return QRegularExpression(R"(Page size:\s*(.*))")
            .match(QString::fromUtf8(p.readAllStandardOutput()))
            .captured(1);
    }

    CupsTestServer server;
    QTemporaryDir saved;
};

TEST_F(CupsQueues, DefaultFirstAndTheJobsOnTheChosenQueue) {
    ASSERT_TRUE(server.AddQueue("alpha", false));
    ASSERT_TRUE(server.AddQueue("beta", true));
    EXPECT_EQ(PrinterQueues(), (QStringList{"beta", "alpha"}));

    QStringList listed;
    QString preselected;
    Run([&](PrintOptionsDialog& d) {
        const auto* box = FindControl<QComboBox>(d, "PrinterBox");
        for (int i = 0; i < box->count(); ++i)
            listed << box->itemText(i);
        preselected = d.ChosenQueue();
        d.SelectQueue("alpha");
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(MessageBox::History().empty()) << MessageBox::History()[0].text.toStdString();
    EXPECT_EQ(listed, (QStringList{"beta", "alpha"}));
    EXPECT_EQ(preselected, "beta");
    EXPECT_GE(server.WaitForCompletedJobs(2), 2);
    EXPECT_EQ(Jobs("alpha"), 2) << "the report and the interpretation";
    EXPECT_EQ(Jobs("beta"), 0);

    // Remembered for the run.
    Run([&](PrintOptionsDialog& d) {
        preselected = d.ChosenQueue();
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(preselected, "alpha");
}

TEST_F(CupsQueues, SavedOnTheDefaultPrintersPageOrOnA4WithoutAny) {
    ASSERT_TRUE(server.AddQueue("beta", true));
    ASSERT_TRUE(server.Client("lpadmin", {"-p", "beta", "-o", "PageSize=Letter"}));
    FileDialog::SetNextAnswer(saved.filePath("letter.pdf"));
    Run([](PrintOptionsDialog&) { return PrintOptionsDialog::SavePdfResult; });
    EXPECT_TRUE(MessageBox::History().empty());
    EXPECT_TRUE(PageSize(saved.filePath("letter.pdf")).endsWith("(letter)"))
        << PageSize(saved.filePath("letter.pdf")).toStdString();
    EXPECT_EQ(Jobs("beta"), 0);

    ASSERT_TRUE(server.RemoveQueue("beta"));
    qunsetenv("LPDEST");
    MessageBox::SetNextAnswer(QMessageBox::Ok);
    FileDialog::SetNextAnswer(saved.filePath("a4.pdf"));
    bool okEnabled = true;
    Run([&](PrintOptionsDialog& d) {
        okEnabled = FindControl<QPushButton>(d, "OKBtn")->isEnabled();
        return PrintOptionsDialog::SavePdfResult;
    });
    ASSERT_EQ(MessageBox::History().size(), 1u);
    EXPECT_EQ(MessageBox::History()[0].icon, MessageBox::Icon::Stop);
    EXPECT_TRUE(MessageBox::History()[0].text.contains("impresora predeterminada"));
    EXPECT_FALSE(okEnabled);
    EXPECT_TRUE(PageSize(saved.filePath("a4.pdf")).endsWith("(A4)"))
        << PageSize(saved.filePath("a4.pdf")).toStdString();
    EXPECT_EQ(PdfPageCount(saved.filePath("a4.pdf")), 3);
}
} // namespace
