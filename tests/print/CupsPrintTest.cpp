// End to end through a real print server: the print command on the system's default printer, as CUPS
// offers it, and what happens when the printer or the server goes away.
#include "CupsTestServer.h"
#include "InterpretationPage.h"
#include "MessageBox.h"
#include "PdfProbe.h"
#include "PrintCommand.h"
#include "Printval.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "ExampleCase.h"

namespace {

class CupsPrint : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!CupsTestServer::Unavailable().isEmpty()) return;
        server = new CupsTestServer;
        QString why;
        if (!server->Start(&why)) {
            startFailure = new QString(why);
            delete server;
            server = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        if (const QString why = CupsTestServer::Unavailable(); !why.isEmpty())
            GTEST_SKIP() << "no private print server: " << why.toStdString();
        ASSERT_NE(server, nullptr) << (startFailure ? startFailure->toStdString() : "");
        if (!server->Running()) {
            ASSERT_TRUE(server->Start());
        }
        MessageBox::SetHeadless(true);
        MessageBox::ClearHistory();
        SetPrinterFactory({});
        if (!PrintDlg) PrintDlg = new TPrintDlg;
        PrintDlg->CheckBox1->setChecked(true);
        PrintDlg->CheckBox2->setChecked(true);
        PrintDlg->RadioButton1->setChecked(true);
    }
    void TearDown() override {
        MessageBox::SetHeadless(false);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    // Prints with both options; `betweenDialogAndJob` runs while the dialog is open. An answer is queued
    // only when the dialog is expected, so an unexpected dialog counts as unanswered.
    void Print(const std::function<void()>& betweenDialogAndJob = {}, bool dialogExpected = true) {
        prepared = 0;
        if (dialogExpected)
            MessageBox::SetNextModal([betweenDialogAndJob](QDialog&) {
                if (betweenDialogAndJob) betweenDialogAndJob();
                return QDialog::Accepted;
            });
        RunPrintCommand(
            nullptr, ExampleB(), [this] { ++prepared; },
            [](const TPatientNotes& notes) {
                PrintInterpretationDocument({"Primera línea", "Segunda línea"}, notes.Name, notes.IdNumber,
                                            notes.Date, notes.Examiner);
            });
    }
    // The messages shown since the last look, each answered at once.
    std::vector<MessageBox::Shown> Messages() {
        auto shown = MessageBox::History();
        MessageBox::ClearHistory();
        return shown;
    }

    static CupsTestServer* server;
    static QString* startFailure;
    int prepared = 0;
};
CupsTestServer* CupsPrint::server = nullptr;
QString* CupsPrint::startFailure = nullptr;

TEST_F(CupsPrint, BothDocumentsArriveAsTwoJobsOnTheDefaultQueue) {
    ASSERT_TRUE(server->AddQueue("velantro"));
    const qsizetype before = server->ReceivedDocuments().size();
    Print();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(prepared, 1);
    const QStringList docs = server->ReceivedDocuments();
    ASSERT_EQ(docs.size(), before + 2);
    EXPECT_EQ(PdfPageCount(docs[before]), 2) << "report: page 1 and one page of comments";
    EXPECT_EQ(PdfPageCount(docs[before + 1]), 1) << "interpretation";
    EXPECT_GE(server->WaitForCompletedJobs(static_cast<int>(before) + 2), before + 2);
    const auto words = PdfWords(docs[before + 1]);
    EXPECT_TRUE(
        std::any_of(words.begin(), words.end(), [](const PdfWord& w) { return w.text == "Segunda"; }));
    ASSERT_TRUE(server->RemoveQueue("velantro"));
}

TEST_F(CupsPrint, NoPrinterAtAllPrintsNothingAndOpensTheDialogForSavingOnly) {
    server->RemoveQueue("q"); // whichever tests ran before
    server->RemoveQueue("velantro");
    qunsetenv("LPDEST");
    const qsizetype before = server->ReceivedDocuments().size();
    MessageBox::SetNextAnswer(QMessageBox::Ok);
    bool okEnabled = true, saveEnabled = false;
    // Even an OK that slipped through prints nothing.
    Print([&] {
        okEnabled = PrintDlg->OKBtn->isEnabled();
        saveEnabled = PrintDlg->SaveBtn->isEnabled();
    });
    EXPECT_EQ(MessageBox::UnansweredCount(), 0);
    const auto shown = Messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].icon, MessageBox::Icon::Stop);
    EXPECT_TRUE(shown[0].text.contains("impresora predeterminada")) << shown[0].text.toStdString();
    EXPECT_EQ(prepared, 1);
    EXPECT_FALSE(okEnabled);
    EXPECT_TRUE(saveEnabled);
    EXPECT_EQ(server->ReceivedDocuments().size(), before);
}

TEST_F(CupsPrint, FaultsAreReportedAndTheNextPrintWorks) {
    struct Fault {
        const char* name;
        std::function<void()> before;  // breaks the printer before the command
        std::function<void()> between; // or while the dialog is open
        std::function<void()> repair;
        bool dialogShown;
    };
    CupsTestServer& s = *server;
    const std::vector<Fault> faults{
        {"queue stopped", [&] { s.Disable("q"); }, {}, [&] { s.Enable("q"); }, false},
        {"queue stopped while the dialog is open", {}, [&] { s.Disable("q"); }, [&] { s.Enable("q"); }, true},
        {"queue not accepting jobs", {}, [&] { s.Reject("q"); }, [&] { s.Accept("q"); }, true},
        {"queue removed between dialog and job",
         {},
         [&] { s.RemoveQueue("q"); },
         [&] { s.AddQueue("q"); },
         true},
        {"server stopped between dialog and job", {}, [&] { s.Stop(); }, [&] { s.Start(); }, true},
        // No queue can be reached, so the dialog opens for saving a copy only.
        {"server not running", [&] { s.Stop(); }, {}, [&] { s.Start(); }, true},
    };
    ASSERT_TRUE(s.AddQueue("q"));
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        Messages();
        if (f.before) f.before();
        const QStringList before = s.Running() ? s.ReceivedDocuments() : QStringList();
        MessageBox::SetNextAnswer(QMessageBox::Ok);
        Print(f.between, f.dialogShown);
        EXPECT_EQ(MessageBox::UnansweredCount(), 0);
        const auto shown = Messages();
        ASSERT_EQ(shown.size(), 1u) << "one clear message";
        EXPECT_EQ(shown[0].icon, MessageBox::Icon::Stop);
        EXPECT_FALSE(shown[0].text.isEmpty());
        EXPECT_EQ(prepared, f.dialogShown ? 1 : 0);
        f.repair();
        ASSERT_TRUE(s.Running());
        // Removing a queue purges its jobs, so look for documents that were not there before.
        const QStringList afterFault = s.ReceivedDocuments();
        if (!before.isEmpty()) {
            for (const QString& doc : afterFault)
                EXPECT_TRUE(before.contains(doc)) << "handed to the printer: " << doc.toStdString();
        }
        Print();
        const auto next = Messages();
        EXPECT_TRUE(next.empty()) << "the next print works: "
                                  << (next.empty() ? "" : next[0].text.toStdString());
        EXPECT_EQ(s.ReceivedDocuments().size(), afterFault.size() + 2);
    }
}
} // namespace
