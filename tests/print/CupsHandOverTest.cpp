// The hand-over to the print server when the link misbehaves: a slow server, a connection that closes
// before the answer, a Cancel while the job is being made. Whatever happens, what the program says must
// match the server's record, and no job it made is left waiting on the server.
#include "CupsProxy.h"
#include "core/text/Texts.h"
#include "gui/desktop/MessageBox.h"
#include "gui/dialogs/PrintOptionsDialog.h"
#include "gui/dialogs/PrintProgressDialog.h"
#include "gui/printing/PrintCommand.h"
#include "print/CupsClient.h"
#include "print/PrintTarget.h"
#include "support/CupsTestServer.h"
#include "support/PdfProbe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QThread>
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <atomic>
#include <iostream>
#include <map>

#include "support/ExampleCase.h"

namespace {

enum class Said { Printed, NotPrinted, MayNotHave, Other };

const char* saidName(Said s) {
    switch (s) {
    case Said::Printed:
        return "printed";
    case Said::NotPrinted:
        return "not printed";
    case Said::MayNotHave:
        return "may not have printed";
    case Said::Other:
        break;
    }
    return "other";
}

// The server's own record, asked on its socket so no proxy stands in the way.
class Record {
public:
    explicit Record(const CupsTestServer& s)
        : m_socket(QFile::encodeName(s.folder() + "/cups.sock")) {}
    std::map<int, ipp_jstate_t> serverJobs() const {
        std::map<int, ipp_jstate_t> states;
        http_t* http = open();
        if (!http) return states;
        cups_job_t* jobs = nullptr;
        const int n = cupsGetJobs2(http, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
        for (int i = 0; i < n; ++i)
            states[jobs[i].id] = jobs[i].state;
        cupsFreeJobs(n, jobs);
        httpClose(http);
        return states;
    }
    // The jobs made after `after`, once none is on its way through the filters any more.
    std::map<int, ipp_jstate_t> settled(int after) const {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            std::map<int, ipp_jstate_t> fresh;
            bool moving = false;
            for (const auto& [id, state] : serverJobs()) {
                if (id <= after) continue;
                fresh[id] = state;
                moving = moving || state == IPP_JSTATE_PENDING || state == IPP_JSTATE_PROCESSING;
            }
            if (!moving || waited.elapsed() > 20000) return fresh;
            QThread::msleep(100);
        }
    }
    int last() const {
        const auto jobs = serverJobs();
        return jobs.empty() ? 0 : jobs.rbegin()->first;
    }
    // Waits until the server has made a job after `after` (a loaded server may make it seconds late).
    void awaitJobAfter(int after) const {
        QElapsedTimer waited;
        waited.start();
        while (last() <= after && waited.elapsed() < 20000)
            QThread::msleep(100);
    }
    // Clears what a case left, so the next starts clean.
    void cancelUnfinished() const {
        http_t* http = open();
        if (!http) return;
        for (const auto& [id, state] : serverJobs())
            if (state < IPP_JSTATE_CANCELED) cupsCancelJob2(http, "q", id, 0);
        httpClose(http);
    }

private:
    http_t* open() const {
        return httpConnect2(m_socket.constData(), 0, nullptr, AF_LOCAL, HTTP_ENCRYPTION_NEVER, 1, 5000,
                            nullptr);
    }
    QByteArray m_socket;
};

QString jobStates(const std::map<int, ipp_jstate_t>& jobs) {
    QStringList states;
    for (const auto& [id, state] : jobs)
        states << QStringLiteral("%1:%2").arg(id).arg(ippEnumString("job-state", state));
    return states.join(' ');
}

void clickCancelSoon() {
    QMetaObject::invokeMethod(
        qApp,
        [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<PrintProgressDialog*>(w))
                    if (progress->cancelBtn->isEnabled()) progress->cancelBtn->click();
        },
        Qt::QueuedConnection);
}

class CupsHandOver : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server.start([](CupsTestServer& s, QString*) { return s.addQueue("q"); });
    }
    static void TearDownTestSuite() { server.stop(); }
    void SetUp() override {
        if (const QString why = server.unavailable(); !why.isEmpty())
            GTEST_SKIP() << "no private print server: " << why.toStdString();
        ASSERT_TRUE(server) << server.failure();
        MessageBox::setHeadless(true);
        MessageBox::clearHistory();
        setPrinterFactory({});
        if (!PrintDlg) PrintDlg = new PrintOptionsDialog;
        PrintDlg->chooseColour(false);
        m_proxy = std::make_unique<CupsProxy>(server->folder() + "/cups.sock");
        ASSERT_TRUE(m_proxy->start());
    }
    void TearDown() override {
        m_proxy.reset();
        Cups::setTimeLimit(std::chrono::seconds(30));
        MessageBox::setHeadless(false);
    }

    struct Outcome {
        Said said = Said::Other;
        QString message;
        std::map<int, ipp_jstate_t> jobs; // made by this print
    };
    // Prints the report alone; `armed` runs while the options dialog is open, so it meets only the
    // hand-over of the document and not the look for the queue before it.
    Outcome print(const std::function<void()>& armed = {}) {
        const Record record(*server);
        record.cancelUnfinished();
        const int last = record.last();
        QFile::remove(server->deviceOutput("q"));
        MessageBox::setNextModal([armed](QDialog&) {
            PrintDlg->chooseDocuments(true, false);
            if (armed) armed();
            return QDialog::Accepted;
        });
        MessageBox::setNextAnswer(QMessageBox::Ok);
        runPrintCommand(nullptr, exampleB());
        Outcome o;
        o.jobs = record.settled(last);
        const auto shown = MessageBox::history();
        MessageBox::clearHistory();
        const QString notPrinted = Texts::PrintDocumentNotPrinted.arg("Velantro");
        const QString mayNot = QStringLiteral("El documento \"Velantro\" puede que no se haya impreso");
        if (shown.empty()) {
            o.said = Said::Printed;
        } else if (shown.size() == 1) {
            o.message = shown[0].text;
            o.said = o.message.startsWith(notPrinted) ? Said::NotPrinted
                     : o.message.startsWith(mayNot)   ? Said::MayNotHave
                                                      : Said::Other;
        }
        return o;
    }
    // What a case ended with, in the test's output, as the outcomes a run met are worth reading.
    static void log(const char* kind, const std::string& name, const Outcome& o) {
        std::cout << "[" << kind << "] " << name << ": said " << saidName(o.said) << ", server "
                  << jobStates(o.jobs).toStdString() << "\n    " << o.message.simplified().toStdString()
                  << "\n";
    }
    // Said one of `allowed`, a "not printed" giving `reason`, and that agrees with the server's record.
    void expectSaid(const Outcome& o, const std::vector<Said>& allowed, const QString& reason) {
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), o.said), allowed.end())
            << "said " << saidName(o.said) << ": " << o.message.toStdString();
        if (o.said == Said::NotPrinted) {
            EXPECT_TRUE(o.message.contains(reason));
        }
        expectAgreement(o);
    }
    // The program's word against the server's record.
    void expectAgreement(const Outcome& o) {
        SCOPED_TRACE(("message: " + o.message + "\nserver: " + jobStates(o.jobs)).toStdString());
        int completed = 0, unfinished = 0;
        for (const auto& [id, state] : o.jobs) {
            completed += state == IPP_JSTATE_COMPLETED;
            unfinished += state < IPP_JSTATE_CANCELED;
        }
        switch (o.said) {
        case Said::Printed:
            EXPECT_EQ(o.jobs.size(), 1u);
            EXPECT_EQ(completed, 1);
            EXPECT_EQ(pdfPageCount(server->deviceOutput("q")), 2) << "the report on the device";
            break;
        case Said::NotPrinted:
            EXPECT_EQ(completed, 0) << "called not printed, yet the server printed it";
            // Only a server the program could no longer reach may keep a job, and the user is told.
            if (!o.message.contains(Texts::PrintJobMayExist)) {
                EXPECT_EQ(unfinished, 0) << "a job left behind";
            }
            break;
        case Said::MayNotHave:
            EXPECT_TRUE(o.message.contains(Texts::PrintUnsettledJob)) << "says the job is not cancelled";
            break;
        case Said::Other:
            ADD_FAILURE() << "one message about the document, or none";
            break;
        }
    }

    static SuiteCupsServer server;
    std::unique_ptr<CupsProxy> m_proxy;
};
SuiteCupsServer CupsHandOver::server;

// The connection closes at a chosen point of the hand-over, before the server's answer comes back.
TEST_F(CupsHandOver, AConnectionLostBeforeTheAnswerIsNeverCalledPrinted) {
    using P = CupsProxy::Point;
    using C = CupsProxy::Close;
    struct Case {
        const char* name;
        int operation;
        P point;
        C how;
        bool thenDark; // the server cannot be reached again afterwards
        std::vector<Said> allowed;
    };
    const std::vector<Case> cases{
        {"Create-Job sent, FIN", CupsProxy::CreateJob, P::RequestSent, C::Fin, false, {Said::NotPrinted}},
        {"Create-Job sent, RST", CupsProxy::CreateJob, P::RequestSent, C::Rst, false, {Said::NotPrinted}},
        {"Create-Job sent, then gone",
         CupsProxy::CreateJob,
         P::RequestSent,
         C::Fin,
         true,
         {Said::NotPrinted}},
        {"document without its end, FIN",
         CupsProxy::SendDocument,
         P::BeforeBodyEnd,
         C::Fin,
         false,
         {Said::NotPrinted}},
        {"document without its end, RST",
         CupsProxy::SendDocument,
         P::BeforeBodyEnd,
         C::Rst,
         false,
         {Said::NotPrinted}},
        {"document without its end, then gone",
         CupsProxy::SendDocument,
         P::BeforeBodyEnd,
         C::Fin,
         true,
         {Said::MayNotHave}},
        {"whole document, FIN",
         CupsProxy::SendDocument,
         P::RequestSent,
         C::Fin,
         false,
         {Said::Printed, Said::NotPrinted}},
        {"whole document, RST",
         CupsProxy::SendDocument,
         P::RequestSent,
         C::Rst,
         false,
         {Said::Printed, Said::NotPrinted}},
        {"whole document, then gone",
         CupsProxy::SendDocument,
         P::RequestSent,
         C::Rst,
         true,
         {Said::MayNotHave}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int cutsBefore = m_proxy->cuts();
        const int lastJob = Record(*server).last();
        const Outcome o = print([&] { m_proxy->cutOnce(c.operation, c.point, c.how, c.thenDark); });
        m_proxy->setDark(false);
        // The server has the whole Create-Job and makes its job however late; the next case must not
        // meet it as its own.
        if (c.thenDark && c.operation == CupsProxy::CreateJob && c.point == P::RequestSent)
            Record(*server).awaitJobAfter(lastJob);
        log("cut", c.name, o);
        EXPECT_EQ(m_proxy->cuts(), cutsBefore + 1) << "the cut took place";
        expectSaid(o, c.allowed, Texts::PrintConnectionLost);
    }
}

// A slow link: every chunk the server sends comes late. The program waits for a server that answers.
TEST_F(CupsHandOver, ASlowServerIsWaitedFor) {
    for (const int ms : {80, 150, 300}) {
        SCOPED_TRACE(ms);
        m_proxy->setDelay(std::chrono::milliseconds(ms));
        const Outcome o = print();
        log("delay", std::to_string(ms) + " ms", o);
        EXPECT_EQ(o.said, Said::Printed) << o.message.toStdString();
        expectAgreement(o);
    }
}

// "Cancelar" pressed at each step of the hand-over on a slow link, so the press falls while the request
// is on its way and its answer is not yet in.
TEST_F(CupsHandOver, ACancelAtAnyMomentLeavesNoJobBehind) {
    struct Case {
        const char* name;
        int operation;    // the press follows this request
        bool oncePrinted; // and waits until the server has printed the job, its answer held back
        std::vector<Said> allowed;
    };
    const std::vector<Case> cases{
        {"while the queue is asked for", CupsProxy::GetPrinterAttributes, false, {Said::NotPrinted}},
        {"while the job is being made", CupsProxy::CreateJob, false, {Said::NotPrinted}},
        {"after the whole document", CupsProxy::SendDocument, false, {Said::NotPrinted, Said::Printed}},
        // Too late to cancel: the server refuses, and the job counts as printed.
        {"after the server printed it", CupsProxy::SendDocument, true, {Said::Printed}},
    };
    m_proxy->setDelay(std::chrono::milliseconds(200));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shared with the proxy's thread, which may hold the hook a moment longer than this case lasts.
        const auto pressed = std::make_shared<std::atomic<bool>>(false);
        const Outcome o = print([&] {
            const int last = Record(*server).last();
            m_proxy->onRequest([pressed, operation = c.operation, wait = c.oncePrinted, last](int seen) {
                if (seen != operation || pressed->exchange(true)) return;
                QElapsedTimer waited;
                waited.start();
                while (wait && waited.elapsed() < 10000) {
                    const auto jobs = Record(*server).serverJobs();
                    if (!jobs.empty() && jobs.rbegin()->first > last &&
                        jobs.rbegin()->second == IPP_JSTATE_COMPLETED)
                        break;
                    QThread::msleep(50);
                }
                clickCancelSoon();
            });
        });
        m_proxy->onRequest({});
        log("cancel", c.name, o);
        EXPECT_TRUE(*pressed);
        expectSaid(o, c.allowed, Texts::PrintCancelled);
    }
}

// The time limit running out while the server makes the job, or after the whole document: the server
// took the request but its answer never comes.
TEST_F(CupsHandOver, ATimeOutBeforeTheAnswerLeavesNoJobBehind) {
    struct Case {
        const char* name;
        int operation;
        std::vector<Said> allowed;
    };
    const std::vector<Case> cases{
        {"while the job is made", CupsProxy::CreateJob, {Said::NotPrinted}},
        {"after the whole document", CupsProxy::SendDocument, {Said::Printed, Said::NotPrinted}},
    };
    Cups::setTimeLimit(std::chrono::seconds(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = print(
            [&] { m_proxy->cutOnce(c.operation, CupsProxy::Point::RequestSent, CupsProxy::Close::Silence); });
        log("time-out", c.name, o);
        expectSaid(o, c.allowed, Texts::PrintNoAnswer);
    }
}

} // namespace
