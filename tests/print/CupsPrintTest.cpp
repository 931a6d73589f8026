// End to end through a real print server: the print command on the system's default printer, as CUPS
// offers it, and what happens when the printer or the server goes away.
#include "core/text/Texts.h"
#include "gui/desktop/MessageBox.h"
#include "gui/dialogs/PrintOptionsDialog.h"
#include "gui/dialogs/PrintProgressDialog.h"
#include "gui/printing/PrintCommand.h"
#include "print/CupsClient.h"
#include "print/InterpretationPage.h"
#include "support/CupsTestServer.h"
#include "support/FindControl.h"
#include "support/PdfProbe.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include "support/ExampleCase.h"

namespace {

// The size of a PDF's first page in points, as pdfinfo reports it.
QSizeF pageSizePoints(const QString& pdf) {
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(30000);
    static const QRegularExpression size(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)");
    const auto m = size.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// How many dark pixels in a row run through column x of the image.
int darkRun(const QImage& image, int x, int y) {
    const auto dark = [&](int at) {
        return at >= 0 && at < image.width() && qGray(image.pixel(at, y)) < 128;
    };
    if (!dark(x)) return 0;
    int left = x, right = x;
    while (dark(left - 1))
        --left;
    while (dark(right + 1))
        ++right;
    return right - left + 1;
}

const PdfWord* findWord(const std::vector<PdfWord>& words, const QString& text) {
    const auto it =
        std::find_if(words.begin(), words.end(), [&](const PdfWord& w) { return w.text == text; });
    return it == words.end() ? nullptr : &*it;
}

class CupsPrint : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server.start(); }
    static void TearDownTestSuite() { server.stop(); }
    void SetUp() override {
        if (const QString why = server.unavailable(); !why.isEmpty())
            GTEST_SKIP() << "no private print server: " << why.toStdString();
        ASSERT_TRUE(server) << server.failure();
        if (!server->running()) {
            ASSERT_TRUE(server->start());
        }
        MessageBox::setHeadless(true);
        MessageBox::clearHistory();
        setPrinterFactory({});
        if (!PrintDlg) PrintDlg = new PrintOptionsDialog;
        PrintDlg->chooseDocuments(true, true);
        PrintDlg->chooseColour(false);
    }
    void TearDown() override {
        Cups::setTimeLimit(std::chrono::seconds(30));
        Cups::setJobCreatedHook({});
        if (server) server->resume();
        MessageBox::setHeadless(false);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    // Prints with both options; `betweenDialogAndJob` runs while the dialog is open. An answer is queued
    // only when the dialog is expected, so an unexpected dialog counts as unanswered.
    void print(const std::function<void()>& betweenDialogAndJob = {}, bool dialogExpected = true) {
        m_dialogShown = 0;
        if (dialogExpected)
            MessageBox::setNextModal([this, betweenDialogAndJob](QDialog&) {
                ++m_dialogShown;
                if (betweenDialogAndJob) betweenDialogAndJob();
                return QDialog::Accepted;
            });
        PatientCase c = exampleB();
        c.interpretationLines = {"Primera línea", "Segunda línea"};
        runPrintCommand(nullptr, c);
    }
    // The messages shown since the last look, each answered at once.
    std::vector<MessageBox::Shown> messages() {
        auto shown = MessageBox::history();
        MessageBox::clearHistory();
        return shown;
    }

    // Clicks "Cancelar" in the progress window as soon as it offers it, noting what it said and the cursor.
    struct ProgressCanceller {
        QString text;
        int cursorShape = -1;
        QString button;
        QTimer watch;
        ProgressCanceller() {
            QObject::connect(&watch, &QTimer::timeout, [this] {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    auto* progress = qobject_cast<PrintProgressDialog*>(w);
                    if (!progress || !progress->isVisible() || !progress->cancelBtn->isEnabled()) continue;
                    text = progress->label->text();
                    cursorShape =
                        QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : -1;
                    button = progress->cancelBtn->text();
                    QTest::mouseClick(progress->cancelBtn, Qt::LeftButton);
                }
            });
            watch.start(50);
        }
    };

    static SuiteCupsServer server;
    int m_dialogShown = 0;
};
SuiteCupsServer CupsPrint::server;

TEST_F(CupsPrint, BothDocumentsArriveAsTwoJobsOnTheDefaultQueue) {
    ASSERT_TRUE(server->addQueue("velantro"));
    const qsizetype before = server->receivedDocuments().size();
    print();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(m_dialogShown, 1);
    const QStringList docs = server->receivedDocuments();
    ASSERT_EQ(docs.size(), before + 2);
    EXPECT_EQ(pdfPageCount(docs[before]), 2) << "report: page 1 and one page of comments";
    EXPECT_EQ(pdfPageCount(docs[before + 1]), 1) << "interpretation";
    EXPECT_GE(server->waitForCompletedJobs(static_cast<int>(before) + 2), before + 2);
    const auto words = pdfWords(docs[before + 1]);
    EXPECT_TRUE(
        std::any_of(words.begin(), words.end(), [](const PdfWord& w) { return w.text == "Segunda"; }));
    ASSERT_TRUE(server->removeQueue("velantro"));
}

// Each queue's own paper and resolution: page units span its printable area, text keeps its point size
// and pens are device pixels of that printer. Read back from what the queue's device wrote.
TEST_F(CupsPrint, EachQueuePrintsOnItsOwnPaperAtItsOwnResolution) {
    struct Queue {
        const char* name;
        QStringList defaults;
        QSizeF paper;     // points
        QRectF printable; // points, from the PPD's imageable area
        int dpi;
    };
    const std::vector<Queue> queues{
        {"letter300", {"PageSize=Letter", "Resolution=300dpi"}, {612, 792}, {18, 36, 576, 720}, 300},
        {"a4at600", {"PageSize=A4", "Resolution=600dpi"}, {595, 842}, {18, 36, 559, 770}, 600},
        {"letter1200", {"PageSize=Letter", "Resolution=1200dpi"}, {612, 792}, {18, 36, 576, 720}, 1200},
    };
    std::vector<double> titleHeights, legendHeights;
    for (const Queue& q : queues) {
        SCOPED_TRACE(q.name);
        ASSERT_TRUE(server->addQueue(q.name, true, q.defaults));
        const int before = server->waitForCompletedJobs(0, 0);
        print([] { PrintDlg->chooseDocuments(true, false); });
        ASSERT_TRUE(messages().empty());
        ASSERT_GE(server->waitForCompletedJobs(before + 1), before + 1);
        const QString out = server->deviceOutput(q.name);
        const QSizeF paper = pageSizePoints(out);
        EXPECT_NEAR(paper.width(), q.paper.width(), 1.5);
        EXPECT_NEAR(paper.height(), q.paper.height(), 1.5);

        const auto words = pdfWords(out);
        const PdfWord* title = findWord(words, "Velantro");
        const PdfWord* diet = findWord(words, "Dieta");
        ASSERT_TRUE(title && diet);
        // The title stands at page unit x 5000 of 12000 across the printable area.
        EXPECT_NEAR(title->xMin, q.printable.left() + q.printable.width() * 5000 / 12000, 2.0);
        titleHeights.push_back(title->yMax - title->yMin);
        legendHeights.push_back(diet->yMax - diet->yMin);

        // The legend frame's pen is 6 device pixels of this printer.
        const int render = 400; // a Letter page at 600 dpi exceeds Qt's image size limit
        const QImage page = pdfPage(out, 0, render);
        ASSERT_FALSE(page.isNull());
        const double pxPerPoint = render / 72.0;
        const int x = qRound((q.printable.left() + q.printable.width() * 1280 / 12000) * pxPerPoint);
        const int y = qRound((q.printable.top() + q.printable.height() * 6000 / 17220) * pxPerPoint);
        int run = 0;
        for (int dx = -4; dx <= 4 && run == 0; ++dx)
            run = darkRun(page, x + dx, y);
        EXPECT_NEAR(run, 6.0 * render / q.dpi, 1.5)
            << "frame pen width in pixels of a " << render << " dpi render";
        ASSERT_TRUE(server->removeQueue(q.name));
    }
    for (std::size_t i = 1; i < queues.size(); ++i) {
        EXPECT_NEAR(titleHeights[i], titleHeights[0], titleHeights[0] * 0.02)
            << "18 pt title on " << queues[i].name;
        EXPECT_NEAR(legendHeights[i], legendHeights[0], legendHeights[0] * 0.02)
            << "10 pt legend on " << queues[i].name;
    }
}

TEST_F(CupsPrint, NoPrinterAtAllPrintsNothingAndOpensTheDialogForSavingOnly) {
    server->removeQueue("q"); // whichever tests ran before
    server->removeQueue("velantro");
    qunsetenv("LPDEST");
    const qsizetype before = server->receivedDocuments().size();
    MessageBox::setNextAnswer(QMessageBox::Ok);
    bool okEnabled = true, saveEnabled = false;
    // Even an OK that slipped through prints nothing.
    print([&] {
        okEnabled = findControl<QPushButton>(*PrintDlg, "OKBtn")->isEnabled();
        saveEnabled = findControl<QPushButton>(*PrintDlg, "SaveBtn")->isEnabled();
    });
    EXPECT_EQ(MessageBox::unansweredCount(), 0);
    const auto shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].icon, MessageBox::Icon::Stop);
    EXPECT_TRUE(shown[0].text.contains("impresora predeterminada")) << shown[0].text.toStdString();
    EXPECT_EQ(shown[0].text, Texts::PrintNoDefaultPrinter + " " + Texts::PrintNothingPrinted);
    EXPECT_EQ(m_dialogShown, 1);
    EXPECT_FALSE(okEnabled);
    EXPECT_TRUE(saveEnabled);
    EXPECT_EQ(server->receivedDocuments().size(), before);
}

TEST_F(CupsPrint, FaultsAreReportedAndTheNextPrintWorks) {
    struct Fault {
        const char* name;
        std::function<void()> before;  // breaks the printer before the command
        std::function<void()> between; // or while the dialog is open
        std::function<void()> repair;
        bool dialogShown;
        QString message;
    };
    CupsTestServer& s = *server;
    const auto nothing = [](const QString& why) { return why + " " + Texts::PrintNothingPrinted; };
    const auto report = [](const QString& why) {
        return Texts::PrintDocumentNotPrinted.arg("Velantro") + "\n\n" + why;
    };
    const QString stopped = Texts::PrintQueueStopped.arg("q");
    const std::vector<Fault> faults{
        // The dialog still opens, for the other queues and the copy; an OK that slipped through says why.
        {"queue stopped", [&] { s.disable("q"); }, {}, [&] { s.enable("q"); }, true, nothing(stopped)},
        {"queue stopped while the dialog is open",
         {},
         [&] { s.disable("q"); },
         [&] { s.enable("q"); },
         true,
         report(stopped)},
        {"queue not accepting jobs",
         {},
         [&] { s.reject("q"); },
         [&] { s.accept("q"); },
         true,
         report(stopped)},
        {"queue removed between dialog and job",
         {},
         [&] { s.removeQueue("q"); },
         [&] { s.addQueue("q"); },
         true,
         report(Texts::PrintPrinterRemoved.arg("q"))},
        {"server stopped between dialog and job",
         {},
         [&] { s.stop(); },
         [&] { s.start(); },
         true,
         report(Texts::PrintServiceNotRunning)},
        // No queue can be reached, so the dialog opens for saving a copy only.
        {"server not running",
         [&] { s.stop(); },
         {},
         [&] { s.start(); },
         true,
         nothing(Texts::PrintServiceNotRunning)},
        {"job refused",
         {},
         [&] { s.denyEveryone("q"); },
         [&] { s.allowEveryone("q"); },
         true,
         report(Texts::PrintJobRefused.arg("q"))},
        {"server frozen between dialog and job", [] { Cups::setTimeLimit(std::chrono::milliseconds(1500)); },
         [&] { s.pause(); },
         [&] {
             s.resume();
             Cups::setTimeLimit(std::chrono::seconds(30));
         },
         true, report(Texts::PrintNoAnswer)},
    };
    ASSERT_TRUE(s.addQueue("q"));
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        messages();
        if (f.before) f.before();
        const QStringList before = s.running() ? s.receivedDocuments() : QStringList();
        MessageBox::setNextAnswer(QMessageBox::Ok);
        print(f.between, f.dialogShown);
        EXPECT_EQ(MessageBox::unansweredCount(), 0);
        const auto shown = messages();
        ASSERT_EQ(shown.size(), 1u) << "one clear message";
        EXPECT_EQ(shown[0].icon, MessageBox::Icon::Stop);
        EXPECT_FALSE(shown[0].text.isEmpty());
        EXPECT_EQ(shown[0].text, f.message);
        EXPECT_EQ(m_dialogShown, f.dialogShown ? 1 : 0);
        f.repair();
        ASSERT_TRUE(s.running());
        // Removing a queue purges its jobs, so look for documents that were not there before.
        const QStringList afterFault = s.receivedDocuments();
        if (!before.isEmpty()) {
            for (const QString& doc : afterFault)
                EXPECT_TRUE(before.contains(doc)) << "handed to the printer: " << doc.toStdString();
        }
        print();
        const auto next = messages();
        EXPECT_TRUE(next.empty()) << "the next print works: "
                                  << (next.empty() ? "" : next[0].text.toStdString());
        EXPECT_EQ(s.receivedDocuments().size(), afterFault.size() + 2);
    }
}

// The progress window while the server does not answer: the hourglass shows, Cancelar ends the wait,
// the user is told, and once the server is back the next print works.
TEST_F(CupsPrint, AFrozenServerIsCancelledFromTheProgressWindow) {
    ASSERT_TRUE(server->addQueue("q"));
    Cups::setTimeLimit(std::chrono::minutes(5)); // only Cancelar ends this wait
    ProgressCanceller cancel;
    const qsizetype documents = server->receivedDocuments().size();
    print([&] { server->pause(); });
    cancel.watch.stop();
    EXPECT_EQ(cancel.text, Texts::PrintSending.arg("Velantro", "q"));
    EXPECT_EQ(cancel.cursorShape, Qt::WaitCursor);
    EXPECT_EQ(cancel.button, "Cancelar");
    auto shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, Texts::PrintDocumentNotPrinted.arg("Velantro") + "\n\n" + Texts::PrintCancelled);
    EXPECT_EQ(m_dialogShown, 1);

    ASSERT_TRUE(server->resume());
    print();
    shown = messages();
    EXPECT_TRUE(shown.empty()) << (shown.empty() ? "" : shown[0].text.toStdString());
    EXPECT_EQ(server->receivedDocuments().size(), documents + 2);
    ASSERT_TRUE(server->removeQueue("q"));
}

// A server that stopped answering before Print was pressed: already the look for its queues waits in the
// progress window, and Cancelar ends it before the dialog, with nothing printed.
TEST_F(CupsPrint, AServerFrozenBeforePrintIsCancelledWhileItsQueuesAreAskedFor) {
    ASSERT_TRUE(server->addQueue("q"));
    Cups::setTimeLimit(std::chrono::minutes(5)); // only Cancelar ends this wait
    ProgressCanceller cancel;
    const qsizetype documents = server->receivedDocuments().size();
    ASSERT_TRUE(server->pause());
    print({}, false);
    cancel.watch.stop();
    EXPECT_EQ(cancel.text, Texts::PrintCheckingPrinter);
    auto shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, Texts::PrintCancelled + " " + Texts::PrintNothingPrinted);
    EXPECT_EQ(m_dialogShown, 0);

    ASSERT_TRUE(server->resume());
    print();
    shown = messages();
    EXPECT_TRUE(shown.empty()) << (shown.empty() ? "" : shown[0].text.toStdString());
    EXPECT_EQ(server->receivedDocuments().size(), documents + 2);
    ASSERT_TRUE(server->removeQueue("q"));
}

// A job cancelled once the server has made it is cancelled there too, and nothing of it prints.
// The document is never on disk on its way, so no signal can leave it behind.
TEST_F(CupsPrint, ACancelledJobIsCancelledOnTheServerAndNeverOnDisk) {
    ASSERT_TRUE(server->addQueue("q"));
    QTemporaryDir temp;
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    QStringList filesDuringHandOver{"not looked"};
    Cups::setJobCreatedHook([&](int, Cups::Call& call) {
        filesDuringHandOver =
            QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        call.cancel();
    });
    const qsizetype documents = server->receivedDocuments().size();
    print();
    qputenv("TMPDIR", savedTemp);
    Cups::setJobCreatedHook({});
    EXPECT_EQ(filesDuringHandOver, QStringList());
    const auto shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, Texts::PrintDocumentNotPrinted.arg("Velantro") + "\n\n" + Texts::PrintCancelled +
                                 " " + Texts::PrintJobCancelled);
    QString waiting;
    EXPECT_TRUE(server->client("lpstat", {"-W", "not-completed", "-o"}, &waiting));
    EXPECT_TRUE(waiting.trimmed().isEmpty()) << "left on the server: " << waiting.toStdString();
    EXPECT_EQ(server->receivedDocuments().size(), documents);
    ASSERT_TRUE(server->removeQueue("q"));
}

// A server that stops answering once it has made the job: the cancel cannot be confirmed either, so the
// user is not told the job is gone; the document went whole (it fits the socket's buffer), so the message
// says it may have printed and what to check.
TEST_F(CupsPrint, AJobWhoseCancelIsUnconfirmedIsNotCalledGone) {
    ASSERT_TRUE(server->addQueue("q"));
    Cups::setTimeLimit(std::chrono::milliseconds(1500));
    Cups::setJobCreatedHook([&](int, Cups::Call&) { server->pause(); });
    print();
    Cups::setJobCreatedHook({});
    ASSERT_TRUE(server->resume());
    const auto shown = messages();
    // The report was handed over whole but never acknowledged: not called printed, nor called gone.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              Texts::PrintMayNotHavePrinted.arg("Velantro") + "\n\n" + Texts::PrintUnsettledJob);

    Cups::setTimeLimit(std::chrono::seconds(30));
    const qsizetype documents = server->receivedDocuments().size();
    print();
    EXPECT_TRUE(messages().empty());
    EXPECT_GE(server->receivedDocuments().size(), documents + 2);
    ASSERT_TRUE(server->removeQueue("q"));
}

// A document cut short, as by a full disk, is never handed to the queue; the user is told which one.
TEST_F(CupsPrint, ADocumentCutShortIsNeverHandedOver) {
    ASSERT_TRUE(server->addQueue("q"));
    const qsizetype documents = server->receivedDocuments().size();
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    print([&] {
        rlimit small = saved;
        small.rlim_cur = 4096; // files of this process stop growing here
        setrlimit(RLIMIT_FSIZE, &small);
    });
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    const auto shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              Texts::PrintDocumentNotPrinted.arg("Velantro") + "\n\n" + Texts::PrintDocumentIncomplete);
    EXPECT_EQ(server->receivedDocuments().size(), documents);
    ASSERT_TRUE(server->removeQueue("q"));
}

TEST(WholePdf, OnlyADocumentWithItsEndIsWhole) {
    const QByteArray whole = "%PDF-1.4\n1 0 obj\n<<>>\nendobj\ntrailer\n<<>>\n%%EOF\n";
    struct Case {
        const char* name;
        QByteArray pdf;
        bool isWhole;
    };
    for (const Case& c : {Case{"whole", whole, true}, Case{"empty", {}, false},
                          Case{"cut short", whole.left(whole.size() - 8), false},
                          Case{"not a PDF", "%!PS-Adobe\n%%EOF\n", false}})
        EXPECT_EQ(isWholePdf(c.pdf), c.isWhole) << c.name;
}
} // namespace
