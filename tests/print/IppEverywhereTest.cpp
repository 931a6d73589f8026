// The print server's queues as people have them: driverless IPP Everywhere printers (ippeveprinter) and
// PDF queues behind a private cupsd. What each printer received is read back: the colour the user chose,
// each queue's own paper, resolution and colour, the user's own default printer with its saved options,
// and stopped queues that are described rather than refused.
#include "core/text/Texts.h"
#include "gui/printing/PrintCommand.h"
#include "print/CupsClient.h"
#include "print/PrintTarget.h"
#include "print/PrinterList.h"
#include "print/ReportPages.h"
#include "support/CupsTestServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <thread>

#include "support/ExampleCase.h"

// Readable failures.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Runs on a thread of its own, as the program asks the server: libcups reads HOME and the environment
// once per thread.
template <typename F> auto onFreshThread(F f) {
    decltype(f()) result{};
    std::exception_ptr failure;
    std::thread([&] {
        try {
            result = f();
        } catch (...) {
            failure = std::current_exception();
        }
    }).join();
    if (failure) std::rethrow_exception(failure);
    return result;
}

// One conversation with the server, with this time limit, on a thread of its own.
template <typename F> auto askOnThread(F ask, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    return onFreshThread([&] {
        Cups::Call call(limit);
        return ask(call);
    });
}

// The fault the conversation ends in; nullopt when it ends well.
std::optional<Cups::Fault> faultOf(const std::function<void(Cups::Call&)>& ask,
                                   std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    return askOnThread(
        [&](Cups::Call& call) -> std::optional<Cups::Fault> {
            try {
                ask(call);
            } catch (const Cups::Error& e) {
                return e.fault;
            }
            return std::nullopt;
        },
        limit);
}

Cups::Queue describe(const QString& queue) {
    return askOnThread([&](Cups::Call& call) { return Cups::describe(queue, call); });
}

std::vector<Cups::QueueState> queueStates() {
    return askOnThread([](Cups::Call& call) { return Cups::queueStates(call); });
}

// The fault the server's refusal comes as; nullopt when the job was taken.
std::optional<Cups::Fault> submitFault(const QString& queue) {
    return faultOf(
        [&](Cups::Call& call) { Cups::submit(queue, "Velantro", "%PDF-1.4\n%%EOF\n", call, false); });
}

// The report as the print command prints it on the queue (empty: the default), with the colour chosen in
// the dialog; throws PrintFailure.
void printReportOn(const QString& queue, std::optional<bool> colour) {
    const PrinterSession session;
    if (colour) PrinterSession::chooseColour(*colour);
    const std::unique_ptr<PrintTarget> printer = openPrinter(queue);
    printReport(*printer, exampleB(), colour.value_or(false));
}

QByteArray read(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A home folder of the test's own, holding the user's lpoptions as `lpoptions` saves them.
class UserHome {
public:
    UserHome()
        : m_savedHome(qgetenv("HOME"))
        , m_savedPrinter(qgetenv("PRINTER")) {
        QDir(m_dir.path()).mkpath(".cups");
        qputenv("HOME", QFile::encodeName(m_dir.path()));
        qunsetenv("PRINTER");
    }
    ~UserHome() {
        m_savedHome.isNull() ? qunsetenv("HOME") : qputenv("HOME", m_savedHome);
        m_savedPrinter.isNull() ? qunsetenv("PRINTER") : qputenv("PRINTER", m_savedPrinter);
    }
    UserHome(const UserHome&) = delete;
    UserHome& operator=(const UserHome&) = delete;
    bool save(const QByteArray& lpoptions) {
        QFile f(QDir(m_dir.path()).filePath(".cups/lpoptions"));
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(lpoptions) == lpoptions.size();
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_savedHome, m_savedPrinter;
};

constexpr QSizeF A4Points{595.3, 841.9};
constexpr QSizeF LetterPoints{612, 792};

class IppEverywhere : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server.start([](CupsTestServer& s, QString* why) {
            return s.addIppEverywhereQueue("a4", IppA4Colour300, false, {}, why) &&
                   // A colour printer whose queue prints grey unless asked otherwise.
                   s.addIppEverywhereQueue("a4grey", IppA4Colour300, false,
                                           {"ColorModel=Gray", "print-color-mode-default=monochrome"}, why) &&
                   s.addIppEverywhereQueue("letter", IppLetterColour600, false, {}, why) &&
                   s.addIppEverywhereQueue("mono", IppA4Monochrome300, false, {}, why) &&
                   s.addQueue("pdf", false) && s.addQueue("pdfgrey", false, {"ColorModel=grayscale"});
        });
    }
    static void TearDownTestSuite() { server.stop(); }
    void SetUp() override {
        if (const QString why = server.unavailable(); !why.isEmpty())
            GTEST_SKIP() << "no IPP Everywhere printers: " << why.toStdString();
        ASSERT_TRUE(server) << server.failure();
        setPrinterFactory({});
        setQueueLister({});
        setQueueStateLister({});
        m_savedDest = qgetenv("LPDEST");
        qunsetenv("LPDEST");
    }
    void TearDown() override {
        if (server) server->resume();
        qputenv("LPDEST", m_savedDest);
    }

    // The document the queue's printer received last, once the server has finished with it.
    static RasterDocument lastReceived(const QString& queue) {
        const std::vector<RasterDocument> documents = server->ippDocuments(queue);
        return documents.empty() ? RasterDocument() : documents.back();
    }

    static SuiteCupsServer server;
    QByteArray m_savedDest;
};
SuiteCupsServer IppEverywhere::server{&CupsTestServer::ippUnavailable};

// "Blanco y Negro" arrives as grey and "Color" as colour, whatever the queue's own default; a PDF queue's
// driver is told the same through its ColorModel.
TEST_F(IppEverywhere, TheJobCarriesTheColourModeTheUserChose) {
    struct Case {
        const char* queue;
        bool colour;
    };
    for (const Case& c : {Case{"a4", false}, Case{"a4", true}, Case{"a4grey", true}}) {
        SCOPED_TRACE(std::string(c.queue) + (c.colour ? " colour" : " black and white"));
        const std::size_t before = server->ippDocuments(c.queue).size();
        ASSERT_NO_THROW(printReportOn(c.queue, c.colour));
        const std::vector<RasterDocument> received = server->ippDocuments(c.queue);
        ASSERT_EQ(received.size(), before + 1);
        const RasterDocument& report = received.back();
        ASSERT_EQ(report.size(), 2u) << "the chart page and one page of comments";
        const RasterPage& chart = report[0];
        if (c.colour) {
            EXPECT_TRUE(chart.colour()) << "colour space " << chart.colourSpace;
            EXPECT_EQ(chart.bitsPerPixel, 24);
            EXPECT_GT(chart.colouredPixels(), 1000) << "the green and red sectors";
        } else {
            EXPECT_TRUE(chart.grey()) << "colour space " << chart.colourSpace;
            EXPECT_EQ(chart.bitsPerPixel, 8);
        }
    }
    for (const Case& c : {Case{"pdf", false}, Case{"pdf", true}, Case{"pdfgrey", true}}) {
        SCOPED_TRACE(std::string(c.queue) + (c.colour ? " colour" : " black and white"));
        const int done = server->waitForCompletedJobs(0, 0);
        ASSERT_NO_THROW(printReportOn(c.queue, c.colour));
        ASSERT_GE(server->waitForCompletedJobs(done + 1), done + 1);
        const QByteArray output = read(server->deviceOutput(c.queue));
        EXPECT_TRUE(output.contains(c.colour ? "RENDERMODE=COLOR" : "RENDERMODE=GRAYSCALE"))
            << output.left(output.indexOf("%PDF")).toStdString();
    }
}

// Each printer on its own paper at its own resolution, and whether it can print colour; what it received
// is that paper, that resolution and the report's two pages.
TEST_F(IppEverywhere, EachPrinterSaysItsPaperResolutionAndColour) {
    struct Case {
        const char* queue;
        QSizeF paper; // points
        int dpi;
        bool colour;
    };
    const std::vector<Case> cases{
        {"a4", A4Points, 300, true}, {"letter", LetterPoints, 600, true}, {"mono", A4Points, 300, false}};
    const std::vector<Cups::QueueState> states = queueStates();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queue);
        const Cups::Queue q = describe(c.queue);
        const QSizeF paper = q.layout.fullRectPoints().size();
        EXPECT_NEAR(paper.width(), c.paper.width(), 2);
        EXPECT_NEAR(paper.height(), c.paper.height(), 2);
        EXPECT_EQ(q.resolution, c.dpi);
        EXPECT_EQ(q.colour, c.colour);
        EXPECT_TRUE(q.stoppedReason.isEmpty());
        const auto state = std::find_if(states.begin(), states.end(),
                                        [&](const Cups::QueueState& s) { return s.name == c.queue; });
        ASSERT_NE(state, states.end());
        EXPECT_EQ(state->colour, c.colour);

        ASSERT_NO_THROW(printReportOn(c.queue, false));
        const RasterDocument report = lastReceived(c.queue);
        ASSERT_EQ(report.size(), 2u);
        for (const RasterPage& page : report) {
            EXPECT_NEAR(page.paper.width(), c.paper.width(), 2);
            EXPECT_NEAR(page.paper.height(), c.paper.height(), 2);
            EXPECT_EQ(page.dpi, c.dpi);
        }
    }
}

// The user's own default printer, as `lpoptions -d` saves it, comes after LPDEST and PRINTER and before
// the server's default; the options saved with it reach the page layout and the job.
TEST_F(IppEverywhere, TheUsersDefaultPrinterAndItsSavedOptionsAreUsed) {
    UserHome home;
    ASSERT_TRUE(server->client("lpadmin", {"-d", "a4"})); // the server's own default
    struct Case {
        const char* name;
        const char* lpoptions;
        const char* lpdest;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"the server's default", "", nullptr, "a4"},
        {"the user's default", "Default letter\n", nullptr, "letter"},
        {"LPDEST first", "Default letter\n", "mono", "mono"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(home.save(c.lpoptions));
        c.lpdest ? qputenv("LPDEST", c.lpdest) : qunsetenv("LPDEST");
        EXPECT_EQ(describe({}).name, c.expected);
        const QStringList queues = askOnThread([](Cups::Call& call) { return Cups::queueNames(call); });
        EXPECT_EQ(queues.value(0), c.expected);
    }

    // Letter printer, A4 saved by the user: the report is laid out on A4 and the printer is asked for A4.
    ASSERT_TRUE(home.save("Default letter media=iso_a4_210x297mm\n"));
    qunsetenv("LPDEST");
    EXPECT_NEAR(describe({}).layout.fullRectPoints().height(), A4Points.height(), 2);
    ASSERT_NO_THROW(printReportOn({}, false));
    const RasterDocument report = lastReceived("letter");
    ASSERT_FALSE(report.empty());
    EXPECT_NEAR(report[0].paper.height(), A4Points.height(), 2);
}

// With the server frozen, every way of naming the default printer (lpoptions, LPDEST, a queue that is
// gone) is given up at the time limit: libcups' own lookup, which falls back to a connection nobody can
// break off, must not keep the program waiting.
TEST_F(IppEverywhere, AFrozenServerIsGivenUpWhicheverWayTheDefaultIsNamed) {
    UserHome home;
    ASSERT_TRUE(home.save("Default letter\n"));
    const auto fault = [](const std::function<void(Cups::Call&)>& ask) {
        return faultOf(ask, std::chrono::milliseconds(500));
    };
    for (const char* lpdest : {"", "a4", "gone"}) {
        SCOPED_TRACE(std::string("LPDEST=") + lpdest);
        qputenv("LPDEST", lpdest);
        ASSERT_TRUE(server->pause());
        EXPECT_EQ(fault([](Cups::Call& call) { Cups::describe({}, call); }), Cups::Fault::NoAnswer);
        EXPECT_EQ(fault([](Cups::Call& call) { Cups::describe("letter", call); }), Cups::Fault::NoAnswer);
        EXPECT_EQ(fault([](Cups::Call& call) { Cups::queueStates(call); }), Cups::Fault::NoAnswer);
        ASSERT_TRUE(server->resume());
    }
}

// A stopped or refusing queue is still described, with its paper and why it does not print; every queue
// is listed with that reason; a job is still refused with the existing message.
TEST_F(IppEverywhere, StoppedQueuesAreDescribedAndListedButTakeNoJob) {
    ASSERT_TRUE(server->addQueue("stopped", false));
    ASSERT_TRUE(server->addQueue("disabled", false));
    ASSERT_TRUE(server->addQueue("refusing", false));
    ASSERT_TRUE(server->client("cupsdisable", {"-r", "Sin tóner", "stopped"}));
    ASSERT_TRUE(server->disable("disabled")); // the server's stock "Paused" is no reason
    ASSERT_TRUE(server->reject("refusing"));
    const QString withReason = Texts::PrintQueueIsStopped + " " + Texts::PrintQueueReason.arg("Sin tóner");
    struct Case {
        const char* queue;
        QString reason;
    };
    const std::vector<Case> cases{{"stopped", withReason},
                                  {"disabled", Texts::PrintQueueIsStopped},
                                  {"refusing", Texts::PrintQueueRefusesJobs},
                                  {"pdf", {}}};
    const std::vector<Cups::QueueState> states = queueStates();
    setQueueStateLister({});
    const std::vector<Cups::QueueState> listed = printerQueueStates();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queue);
        for (const auto* list : {&states, &listed}) {
            const auto state = std::find_if(list->begin(), list->end(),
                                            [&](const Cups::QueueState& s) { return s.name == c.queue; });
            ASSERT_NE(state, list->end());
            EXPECT_EQ(state->stoppedReason, c.reason);
        }
        // Also as the default printer, which must not lock the user out.
        for (const QString& asked : {QString(c.queue), QString()}) {
            qputenv("LPDEST", c.queue);
            Cups::Queue q;
            ASSERT_NO_THROW(q = describe(asked));
            EXPECT_EQ(q.name, c.queue);
            EXPECT_EQ(q.stoppedReason, c.reason);
            EXPECT_GT(q.layout.fullRectPoints().width(), 500);
            EXPECT_GT(q.resolution, 0);
        }
        if (!c.reason.isEmpty()) {
            EXPECT_EQ(submitFault(c.queue), Cups::Fault::QueueStopped);
        }
    }
    for (const char* q : {"stopped", "disabled", "refusing"})
        server->removeQueue(q);
}
} // namespace
