#include "print/CupsClient.h"

#include "core/text/Texts.h"

#include <QByteArrayList>
#include <QFile>
#include <QList>
#include <QSizeF>

#include <cups/cups.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>
#include <string_view>
#include <sys/mman.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace Cups {
namespace {
using Clock = std::chrono::steady_clock;
std::atomic<long long> limitMs{30000};
std::mutex hookMutex;
std::function<void(int, Call&)> jobCreatedHook;

// How long a cancelled call still waits for the answer that says which job the server made.
constexpr auto AnswerGrace = std::chrono::seconds(5);
// What a failed hand-over may add to settle its job: found, asked after, cancelled.
constexpr auto SettleTime = std::chrono::seconds(5);

// Polled by libcups while it waits on the server; returning 0 abandons the request.
int keepWaiting(http_t*, void* call) {
    return static_cast<Call*>(call)->mustStop() ? 0 : 1;
}

struct Stop {
    Fault fault;
    QString queue = {}; // when known better than the caller's name
};

Fault stopped(const Call& call) {
    return call.cancelled() ? Fault::Cancelled : Fault::NoAnswer;
}

} // namespace

class Connection {
public:
    explicit Connection(Call& c)
        : m_call(c) {
        while (!m_http) {
            if (m_call.shouldStop()) throw Stop{stopped(m_call)};
            // Short tries, so a cancel is seen while a remote server does not answer. libcups leaves no
            // usable error number, but a try that fails before its wait is over was turned away.
            constexpr auto Try = std::chrono::milliseconds(1000);
            const auto start = std::chrono::steady_clock::now();
            m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                  static_cast<int>(Try.count()), nullptr);
            if (!m_http && std::chrono::steady_clock::now() - start < Try / 2)
                throw Stop{Fault::ServiceNotRunning};
        }
        arm();
        m_call.attach(m_http);
    }
    ~Connection() {
        m_call.attach(nullptr);
        httpClose(m_http);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    http_t* http() const { return m_http; }
    // libcups reads an answer's body with this timeout as its only wait, without asking keepWaiting(), so
    // a short one fails a server that answers slowly. It is the time the call has left; a cancel ends the
    // wait sooner through Interrupt.
    void arm() const {
        const auto left = std::max(m_call.remaining(), std::chrono::milliseconds(50));
        httpSetTimeout(m_http, static_cast<double>(left.count()) / 1000.0, keepWaiting, &m_call);
    }
    // While on, a cancel does not break off the wait for the answer (see Call::Cancel).
    void shield(bool on) const { m_call.m_shielded = on; }

    // Why the last request failed: ours to stop, the connection lost, or the server's answer.
    Fault failure(Fault refusal) const {
        if (m_call.shouldStop()) return stopped(m_call);
        const ipp_status_t status = cupsLastError();
        if (status == IPP_STATUS_ERROR_NOT_FOUND) return Fault::PrinterRemoved;
        if (status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS) return Fault::QueueStopped;
        if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || httpError(m_http) != 0)
            return Fault::ServiceNotRunning;
        return refusal;
    }

private:
    Call& m_call;
    http_t* m_http = nullptr;
};

namespace {
struct DestFree {
    void operator()(cups_dest_t* d) const { cupsFreeDests(1, d); }
};
struct InfoFree {
    void operator()(cups_dinfo_t* i) const { cupsFreeDestInfo(i); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestFree>;
using InfoPtr = std::unique_ptr<cups_dinfo_t, InfoFree>;

ipp_t* ask(Connection& c, ipp_t* request) {
    c.arm();
    ipp_t* answer = cupsDoRequest(c.http(), request, "/");
    if (answer && ippGetStatusCode(answer) <= IPP_STATUS_OK_CONFLICTING) return answer;
    ippDelete(answer);
    return nullptr;
}

// Whether a list of keywords holds this one.
bool hasKeyword(ipp_attribute_t* keywords, const char* keyword) {
    for (int i = 0; i < ippGetCount(keywords); ++i)
        if (qstrcmp(ippGetString(keywords, i, nullptr), keyword) == 0) return true;
    return false;
}

// What the server says of a queue's readiness and colour.
struct Printer {
    QString name;
    int state = IPP_PSTATE_IDLE;
    bool accepting = true;
    bool paused = false;
    QString message; // printer-state-message
    QByteArrayList colourModes;
    std::optional<bool> colourSupported;

    bool colour() const {
        if (!colourModes.isEmpty()) return colourModes.contains("color");
        return colourSupported.value_or(true);
    }
    // Empty while the queue prints; a queue stopped while it still prints its last job stays "processing"
    // but is already paused.
    QString stoppedReason() const {
        QString reason;
        if (state == IPP_PSTATE_STOPPED || paused)
            reason = Texts::PrintQueueIsStopped;
        else if (!accepting)
            reason = Texts::PrintQueueRefusesJobs;
        else
            return {};
        // The server's stock words for a queue stopped without a reason say nothing more.
        if (!message.isEmpty() && message != QLatin1String("Paused") &&
            message != QLatin1String("Rejecting Jobs"))
            reason += QLatin1Char(' ') + Texts::PrintQueueReason.arg(message);
        return reason;
    }
};

const char* const PrinterAttributes[] = {"printer-name",
                                         "printer-state",
                                         "printer-state-reasons",
                                         "printer-state-message",
                                         "printer-is-accepting-jobs",
                                         "print-color-mode-supported",
                                         "color-supported"};

void requestPrinterAttributes(ipp_t* request) {
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(PrinterAttributes)), nullptr, PrinterAttributes);
}

// Every printer of an answer, in the server's order.
std::vector<Printer> printersIn(ipp_t* answer) {
    std::vector<Printer> printers;
    bool open = false; // the attributes read belong to printers.back()
    for (ipp_attribute_t* a = ippFirstAttribute(answer); a; a = ippNextAttribute(answer)) {
        const char* name = ippGetName(a);
        if (ippGetGroupTag(a) != IPP_TAG_PRINTER || !name) {
            open = false;
            continue;
        }
        if (!open) printers.emplace_back();
        open = true;
        Printer& p = printers.back();
        const std::string_view n(name);
        if (n == "printer-name") {
            p.name = QString::fromUtf8(ippGetString(a, 0, nullptr));
        } else if (n == "printer-state") {
            p.state = ippGetInteger(a, 0);
        } else if (n == "printer-is-accepting-jobs") {
            p.accepting = ippGetBoolean(a, 0) != 0;
        } else if (n == "printer-state-message") {
            p.message = QString::fromUtf8(ippGetString(a, 0, nullptr)).trimmed();
        } else if (n == "color-supported") {
            p.colourSupported = ippGetBoolean(a, 0) != 0;
        } else if (n == "printer-state-reasons") {
            p.paused = hasKeyword(a, "paused");
        } else if (n == "print-color-mode-supported") {
            for (int i = 0; i < ippGetCount(a); ++i)
                p.colourModes.append(ippGetString(a, i, nullptr));
        }
    }
    return printers;
}

QByteArray queueUri(const QByteArray& queue) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", queue.constData());
    return uri;
}

// The queue as the server describes it now.
Printer askQueue(Connection& c, const QByteArray& queue, bool isDefault) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 queueUri(queue).constData());
    requestPrinterAttributes(request);
    ipp_t* answer = ask(c, request);
    if (!answer) {
        const Fault f = c.failure(Fault::ServiceNotRunning);
        throw Stop{f == Fault::PrinterRemoved && isDefault ? Fault::NoDefaultPrinter : f,
                   QString::fromUtf8(queue)};
    }
    std::vector<Printer> printers = printersIn(answer);
    ippDelete(answer);
    if (printers.empty())
        throw Stop{isDefault ? Fault::NoDefaultPrinter : Fault::PrinterRemoved, QString::fromUtf8(queue)};
    return printers.front();
}

// The standard destination, as every CUPS client finds it: the user's choice in LPDEST or PRINTER, then
// the Default line of the user's lpoptions (what `lpoptions -d` writes), then the system's, then the
// server's default; with the user's saved options for it. When the server stops answering, libcups'
// lookup goes on over a connection of its own with waits of minutes that nothing can break off, so it is
// asked only once the server has just answered here.
DestPtr destination(Connection& c, const QByteArray& queue) {
    DestPtr dest(cupsGetNamedDest(c.http(), queue.isEmpty() ? nullptr : queue.constData(), nullptr));
    if (dest) return dest;
    const Fault f = c.failure(Fault::PrinterRemoved);
    if (f != Fault::PrinterRemoved) throw Stop{f, QString::fromUtf8(queue)};
    throw Stop{queue.isEmpty() ? Fault::NoDefaultPrinter : Fault::PrinterRemoved, QString::fromUtf8(queue)};
}

// The server answers, whether or not it has a default of its own.
void checkAnswering(Connection& c) {
    if (ipp_t* answer = ask(c, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT))) {
        ippDelete(answer);
        return;
    }
    if (const Fault f = c.failure(Fault::ServiceNotRunning); f != Fault::PrinterRemoved) throw Stop{f};
}

// The user's default queue; empty when there is none. Only right after the server has answered.
QString usersDefault(Connection& c) {
    try {
        return QString::fromUtf8(destination(c, {})->name);
    } catch (const Stop& stop) {
        if (stop.fault != Fault::NoDefaultPrinter) throw;
        return {};
    }
}

struct Found {
    DestPtr dest;
    Printer printer;
};

Found findQueue(Connection& c, const QString& name) {
    if (name.isEmpty()) {
        checkAnswering(c);
        DestPtr dest = destination(c, {});
        Printer printer = askQueue(c, dest->name, true);
        return {std::move(dest), std::move(printer)};
    }
    const QByteArray queue = name.toUtf8();
    Printer printer = askQueue(c, queue, false);
    return {destination(c, queue), std::move(printer)};
}

InfoPtr queueInfo(Connection& c, cups_dest_t* dest) {
    InfoPtr info(cupsCopyDestInfo(c.http(), dest));
    if (!info) throw Stop{c.failure(Fault::ServiceNotRunning)};
    return info;
}

// Dots per inch as the queue sets them by default; 600, a common office printer's, when it says nothing.
int defaultResolution(Connection& c, cups_dest_t* dest, cups_dinfo_t* info) {
    ipp_attribute_t* attr = cupsFindDestDefault(c.http(), dest, info, "printer-resolution");
    if (attr && ippGetValueTag(attr) == IPP_TAG_RESOLUTION) {
        int y = 0;
        ipp_res_t units = IPP_RES_PER_INCH;
        ippGetResolution(attr, 0, &y, &units);
        const int dpi = units == IPP_RES_PER_CM ? qRound(y * 2.54) : y;
        if (dpi >= 72 && dpi <= 4800) return dpi;
    }
    return 600;
}

bool landscape(Connection& c, cups_dest_t* dest, cups_dinfo_t* info) {
    int value = 0;
    if (const char* option = cupsGetOption(CUPS_ORIENTATION, dest->num_options, dest->options)) {
        value = QByteArray(option).toInt();
    } else if (ipp_attribute_t* attr = cupsFindDestDefault(c.http(), dest, info, CUPS_ORIENTATION)) {
        value = ippGetInteger(attr, 0);
    }
    return value == IPP_ORIENT_LANDSCAPE || value == IPP_ORIENT_REVERSE_LANDSCAPE;
}

QPageLayout defaultLayout(Connection& c, cups_dest_t* dest, cups_dinfo_t* info) {
    // The user's saved paper, else the queue's "media-default" (which libcups' own media default ignores
    // in favour of the locale's paper).
    const char* media = cupsGetOption(CUPS_MEDIA, dest->num_options, dest->options);
    if (!media) media = cupsGetOption("PageSize", dest->num_options, dest->options);
    ipp_attribute_t* fallback = media ? nullptr : cupsFindDestDefault(c.http(), dest, info, CUPS_MEDIA);
    if (fallback) media = ippGetString(fallback, 0, nullptr);
    cups_size_t size{};
    const bool found = (media && cupsGetDestMediaByName(c.http(), dest, info, media, 0, &size)) ||
                       cupsGetDestMediaDefault(c.http(), dest, info, 0, &size);
    if (!found || size.width <= 0 || size.length <= 0)
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    const auto mm = [](int hundredths) { return hundredths / 100.0; };
    const QPageSize paper(QSizeF(mm(size.width), mm(size.length)), QPageSize::Millimeter);
    // The margins are those of the sheet as it is fed; turned a quarter for landscape.
    QMarginsF margins(mm(size.left), mm(size.top), mm(size.right), mm(size.bottom));
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    if (landscape(c, dest, info)) {
        orientation = QPageLayout::Landscape;
        margins = QMarginsF(margins.bottom(), margins.left(), margins.top(), margins.right());
    }
    return QPageLayout(paper, orientation, margins, QPageLayout::Millimeter, QMarginsF());
}

// A queue that takes and prints jobs now; a stopped one would take the job and hold it, so it would not
// come out when the user expects it.
DestPtr usableQueue(Connection& c, const QString& name) {
    Found found = findQueue(c, name);
    if (!found.printer.stoppedReason().isEmpty())
        throw Stop{Fault::QueueStopped, QString::fromUtf8(found.dest->name)};
    return std::move(found.dest);
}

// The choice of the queue's own colour option, ColorModel, for the mode asked; empty when it has none. The
// filters of cups-filters 1.x leave print-color-mode unread on queues with a printer description (PPD),
// where a job would keep the description's default. Read over this connection, so it can be broken off.
QByteArray colourModelChoice(Connection& c, const char* queue, bool colour) {
    const int fd = memfd_create("velantro-ppd", MFD_CLOEXEC);
    if (fd < 0) return {};
    const QByteArray resource = QByteArray("/printers/") + queue + ".ppd";
    QByteArray ppd;
    if (cupsGetFd(c.http(), resource.constData(), fd) == HTTP_STATUS_OK) {
        QFile file;
        if (file.open(fd, QIODevice::ReadOnly) && file.seek(0)) ppd = file.readAll();
    }
    ::close(fd);
    QByteArrayList choices;
    QByteArray byDefault;
    for (const QByteArray& line : ppd.split('\n')) {
        if (line.startsWith("*DefaultColorModel:")) byDefault = line.mid(19).trimmed();
        if (!line.startsWith("*ColorModel ")) continue;
        const QByteArray choice = line.mid(12);
        qsizetype end = 0;
        while (end < choice.size() && choice[end] != '/' && choice[end] != ':' && choice[end] != ' ')
            ++end;
        choices.append(choice.left(end));
    }
    const auto grey = [](const QByteArray& choice) {
        const QByteArray lower = choice.toLower();
        return lower.contains("gray") || lower.contains("grey") || lower.contains("mono") ||
               lower.contains("black");
    };
    if (!colour) {
        // Plain grey before a 1-bit "FastGray", which prints the chart's fills as dots.
        for (const char* wanted : {"Gray", "Grayscale"})
            for (const QByteArray& choice : choices)
                if (choice.compare(wanted, Qt::CaseInsensitive) == 0) return choice;
        for (const QByteArray& choice : choices)
            if (grey(choice)) return choice;
        return {};
    }
    if (choices.contains(byDefault) && !grey(byDefault)) return byDefault;
    for (const QByteArray& choice : choices)
        if (!grey(choice)) return choice;
    return {};
}

// The job's attributes: the user's saved options for the queue and the queue's defaults, as lp hands
// them on, without the description of the printer that libcups lists among them; then the colour mode
// asked for.
class JobOptions {
public:
    JobOptions(Connection& c, const cups_dest_t& dest, std::optional<bool> colour) {
        for (int i = 0; i < dest.num_options; ++i) {
            const std::string_view name(dest.options[i].name);
            if (name.starts_with("printer-") || name.starts_with("marker-") || name == "device-uri" ||
                name == "auth-info-required")
                continue;
            add(dest.options[i].name, dest.options[i].value);
        }
        if (!colour) return;
        add("print-color-mode", *colour ? "color" : "monochrome");
        if (const QByteArray choice = colourModelChoice(c, dest.name, *colour); !choice.isEmpty())
            add("ColorModel", choice.constData());
    }
    ~JobOptions() { cupsFreeOptions(m_count, m_list); }
    JobOptions(const JobOptions&) = delete;
    JobOptions& operator=(const JobOptions&) = delete;
    int count() const { return m_count; }
    cups_option_t* list() const { return m_list; }

private:
    void add(const char* name, const char* value) { m_count = cupsAddOption(name, value, m_count, &m_list); }
    int m_count = 0;
    cups_option_t* m_list = nullptr;
};

// Every queue of the server in its order, the user's default first.
std::vector<Printer> allQueues(Connection& c) {
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    requestPrinterAttributes(request);
    std::vector<Printer> printers;
    if (ipp_t* answer = ask(c, request)) {
        printers = printersIn(answer);
        ippDelete(answer);
    } else {
        // A server without queues answers "not found".
        const Fault f = c.failure(Fault::PrinterRemoved);
        if (f != Fault::PrinterRemoved) throw Stop{f};
    }
    if (printers.empty()) return printers;
    const QString chosen = usersDefault(c);
    const auto it =
        std::find_if(printers.begin(), printers.end(), [&](const Printer& p) { return p.name == chosen; });
    if (it != printers.end()) std::rotate(printers.begin(), it, it + 1);
    return printers;
}

struct AnswerFree {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using AnswerPtr = std::unique_ptr<ipp_t, AnswerFree>;

bool fine(const AnswerPtr& answer) {
    return answer && ippGetStatusCode(answer.get()) <= IPP_STATUS_OK_CONFLICTING;
}

// How far a hand-over got, for settling its job when it fails.
enum class Stage {
    Preparing, // no job asked for
    Creating,  // the job was asked for, and whether the server made it is not known
    Refused,   // the server answered that it made none
    Sending,   // the job is made; the document is not all sent, or the server refused it
    Sent,      // the whole document is sent; the server's answer is not in
};

struct HandOver {
    Stage stage = Stage::Preparing;
    QByteArray uri;          // the queue's
    QByteArray title;        // the job's name
    Clock::time_point asked; // when the job was asked for
};

// Where the queue takes requests, as libcups' own document calls post them.
QByteArray resource(const cups_dest_t* dest) {
    char scheme[32], user[256], host[256], resource[1024];
    int port = 0;
    const char* uri = cupsGetOption("printer-uri-supported", dest->num_options, dest->options);
    if (uri && httpSeparateURI(HTTP_URI_CODING_ALL, uri, scheme, sizeof scheme, user, sizeof user, host,
                               sizeof host, &port, resource, sizeof resource) >= HTTP_URI_STATUS_OK)
        return resource;
    return QByteArray("/printers/") + dest->name;
}

enum class Fate { Printed, Gone, Incoming, Unknown };

// Settles a job on a connection of its own, so a cancel or time-out of the hand-over still reaches the
// server. libcups keeps the last status per thread and leaves it as it was when no answer comes, so only
// an answer in hand counts; after a request goes unanswered nothing more is sent, since libcups would
// spend half a minute reconnecting.
class Settler {
public:
    explicit Settler(const HandOver& h)
        : m_handOver(h) {
        try {
            m_c = std::make_unique<Connection>(m_call);
        } catch (const Stop&) {
        }
    }

    // The server's word on the job: taken (it will print or has), gone, still waiting for its document.
    Fate state(int job) {
        ipp_t* request = newRequest(IPP_OP_GET_JOB_ATTRIBUTES, job);
        static const char* const wanted[] = {"job-state", "job-state-reasons"};
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr,
                      wanted);
        const AnswerPtr answer = ask(request);
        if (!fine(answer)) return Fate::Unknown;
        const int state = ippGetInteger(ippFindAttribute(answer.get(), "job-state", IPP_TAG_ENUM), 0);
        if (state == IPP_JSTATE_CANCELED || state == IPP_JSTATE_ABORTED) return Fate::Gone;
        if (state == IPP_JSTATE_COMPLETED) return Fate::Printed;
        if (state < IPP_JSTATE_PENDING) return Fate::Unknown;
        return incoming(answer.get()) ? Fate::Incoming : Fate::Printed;
    }
    // A connection cut right after the document may leave the server still reading it: a moment to finish.
    Fate stateOnceRead(int job) {
        Fate fate = state(job);
        for (int tries = 0; fate == Fate::Incoming && tries < 5; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            fate = state(job);
        }
        return fate;
    }
    // Cancels the job; where the server will not, its state says why.
    Fate cancel(int job) {
        const AnswerPtr answer = ask(newRequest(IPP_OP_CANCEL_JOB, job));
        if (fine(answer)) return Fate::Gone;
        if (!answer) return Fate::Unknown;
        const Fate fate = state(job);
        return fate == Fate::Incoming ? Fate::Unknown : fate;
    }
    // The jobs that the unanswered request made: this user's, by its name, not yet given a document,
    // made since it was sent; nothing when the server cannot be asked.
    std::optional<std::vector<int>> unanswered() {
        ipp_t* request = newRequest(IPP_OP_GET_JOBS, 0);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "not-completed");
        ippAddBoolean(request, IPP_TAG_OPERATION, "my-jobs", 1);
        static const char* const wanted[] = {"job-id", "job-name", "job-state", "job-state-reasons",
                                             "time-at-creation"};
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 5, nullptr,
                      wanted);
        const AnswerPtr answer = ask(request);
        if (answer && ippGetStatusCode(answer.get()) == IPP_STATUS_ERROR_NOT_FOUND) return std::vector<int>();
        if (!fine(answer)) return std::nullopt;
        // The server's clock, as its answer is dated; a second either way for rounding.
        time_t now = httpGetDateTime(httpGetField(m_c->http(), HTTP_FIELD_DATE));
        if (now <= 0) now = time(nullptr);
        const auto since = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - m_handOver.asked);
        const long long earliest = static_cast<long long>(now) - since.count() - 2;
        std::vector<int> made;
        ipp_t* job = ippNew();
        const auto check = [&] {
            const char* name = ippGetString(ippFindAttribute(job, "job-name", IPP_TAG_NAME), 0, nullptr);
            const int id = ippGetInteger(ippFindAttribute(job, "job-id", IPP_TAG_INTEGER), 0);
            const int state = ippGetInteger(ippFindAttribute(job, "job-state", IPP_TAG_ENUM), 0);
            const int created = ippGetInteger(ippFindAttribute(job, "time-at-creation", IPP_TAG_INTEGER), 0);
            if (id > 0 && name && m_handOver.title == name && created >= earliest &&
                (state == IPP_JSTATE_HELD || incoming(job)))
                made.push_back(id);
            ippDelete(job);
            job = ippNew();
        };
        for (ipp_attribute_t* a = ippFirstAttribute(answer.get()); a; a = ippNextAttribute(answer.get())) {
            if (ippGetGroupTag(a) != IPP_TAG_JOB) {
                check();
                continue;
            }
            ippCopyAttribute(job, a, 0);
        }
        check();
        ippDelete(job);
        return made;
    }

private:
    static bool incoming(ipp_t* answer) {
        return hasKeyword(ippFindAttribute(answer, "job-state-reasons", IPP_TAG_KEYWORD), "job-incoming");
    }
    ipp_t* newRequest(ipp_op_t operation, int job) const {
        ipp_t* request = ippNewRequest(operation);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                     m_handOver.uri.constData());
        if (job > 0) ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        return request;
    }
    AnswerPtr ask(ipp_t* request) {
        if (!m_c || m_lost || m_call.shouldStop()) {
            ippDelete(request);
            return nullptr;
        }
        m_c->arm();
        AnswerPtr answer(cupsDoRequest(m_c->http(), request, "/"));
        m_lost = !answer;
        return answer;
    }

    const HandOver& m_handOver;
    Call m_call{std::chrono::duration_cast<std::chrono::milliseconds>(SettleTime)};
    std::unique_ptr<Connection> m_c;
    bool m_lost = false;
};

// After a hand-over that failed on its way: what became of its job, with the result in `e`. True when
// the server has the document after all.
bool settle(Error& e, const HandOver& h, int job) {
    if (h.stage == Stage::Preparing || h.stage == Stage::Refused) return false;
    Settler server(h);
    if (h.stage == Stage::Creating) {
        const auto made = server.unanswered();
        if (!made) {
            e.jobMayExist = true;
            return false;
        }
        e.jobMade = !made->empty();
        e.jobCancelled = true;
        for (const int id : *made)
            e.jobCancelled = server.cancel(id) == Fate::Gone && e.jobCancelled;
        return false;
    }
    e.jobMade = true;
    // A cancel asked for is carried out even when the server has the document; otherwise the server's
    // record decides, and only a job still waiting for its document is cancelled.
    Fate fate = Fate::Unknown;
    if (h.stage == Stage::Sent && e.fault != Fault::Cancelled) fate = server.stateOnceRead(job);
    if (fate == Fate::Incoming || fate == Fate::Unknown) fate = server.cancel(job);
    if (fate == Fate::Printed) return true;
    e.jobCancelled = fate == Fate::Gone;
    e.fateUnknown = !e.jobCancelled && h.stage == Stage::Sent;
    return false;
}
} // namespace

Call::Call(std::chrono::milliseconds limit)
    : m_deadline(std::chrono::steady_clock::now() + limit) {}

void Call::cancel() {
    m_cancelledAt = Clock::now().time_since_epoch().count();
    m_cancelled = true;
    interrupt();
}

bool Call::mustStop() const {
    if (timedOut()) return true;
    if (!m_cancelled) return false;
    if (!m_shielded) return true;
    return Clock::now() > Clock::time_point(Clock::duration(m_cancelledAt.load())) + AnswerGrace;
}

std::chrono::milliseconds Call::remaining() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - Clock::now());
}

void Call::attach(http_t* http) {
    const std::lock_guard lock(m_mutex);
    m_live = http;
}

void Call::interrupt() {
    const std::lock_guard lock(m_mutex);
    // Some of libcups' calls set their own long waits; a socket shut down ends any of them at once.
    if (m_live && mustStop()) ::shutdown(httpGetFd(m_live), SHUT_RDWR);
}

Queue describe(const QString& name, Call& call) {
    try {
        Connection c(call);
        const Found found = findQueue(c, name);
        cups_dest_t* dest = found.dest.get();
        const InfoPtr info = queueInfo(c, dest);
        Queue q;
        q.name = QString::fromUtf8(dest->name);
        q.layout = defaultLayout(c, dest, info.get());
        q.resolution = defaultResolution(c, dest, info.get());
        q.colour = found.printer.colour();
        q.stoppedReason = found.printer.stoppedReason();
        if (call.shouldStop()) throw Stop{stopped(call)};
        return q;
    } catch (const Stop& stop) {
        throw Error{stop.fault, stop.queue.isEmpty() ? name : stop.queue};
    }
}

QStringList queueNames(Call& call) {
    QStringList names;
    for (const QueueState& state : queueStates(call))
        names.append(state.name);
    return names;
}

std::vector<QueueState> queueStates(Call& call) {
    try {
        Connection c(call);
        std::vector<QueueState> states;
        for (const Printer& p : allQueues(c))
            states.push_back({p.name, p.stoppedReason(), p.colour()});
        if (call.shouldStop()) throw Stop{stopped(call)};
        return states;
    } catch (const Stop& stop) {
        throw Error{stop.fault, stop.queue};
    }
}

int submit(const QString& queue, const QString& title, const QByteArray& pdf, Call& call,
           std::optional<bool> colour) {
    int job = 0;
    HandOver h;
    h.title = title.toUtf8();
    try {
        Connection c(call);
        const DestPtr dest = usableQueue(c, queue);
        const InfoPtr info = queueInfo(c, dest.get());
        const QByteArray& name = h.title;
        const JobOptions options(c, *dest, colour);
        h.uri = queueUri(dest->name);
        h.stage = Stage::Creating;
        h.asked = Clock::now();
        c.arm();
        c.shield(true);
        const ipp_status_t created = cupsCreateDestJob(c.http(), dest.get(), info.get(), &job,
                                                       name.constData(), options.count(), options.list());
        c.shield(false);
        if (job <= 0) {
            job = 0;
            // Without an answer libcups leaves the status of the request before, or its own error.
            if (created > IPP_STATUS_OK_CONFLICTING && created != IPP_STATUS_ERROR_INTERNAL &&
                created != IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
                h.stage = Stage::Refused;
            throw Stop{c.failure(Fault::JobRefused)};
        }
        h.stage = Stage::Sending;
        {
            const std::lock_guard lock(hookMutex);
            if (jobCreatedHook) jobCreatedHook(job, call);
        }
        if (call.shouldStop()) throw Stop{stopped(call)};
        c.arm();
        if (cupsStartDestDocument(c.http(), dest.get(), info.get(), job, name.constData(), CUPS_FORMAT_PDF, 0,
                                  nullptr, 1) != HTTP_STATUS_CONTINUE)
            throw Stop{c.failure(Fault::JobRefused)};
        constexpr qsizetype chunk = 64 * 1024;
        for (qsizetype at = 0; at < pdf.size(); at += chunk) {
            if (call.shouldStop()) throw Stop{stopped(call)};
            const auto n = static_cast<size_t>(std::min(chunk, pdf.size() - at));
            if (cupsWriteRequestData(c.http(), pdf.constData() + at, n) != HTTP_STATUS_CONTINUE)
                throw Stop{c.failure(Fault::JobRefused)};
        }
        h.stage = Stage::Sent;
        // Read here rather than through cupsFinishDestDocument, whose status is Create-Job's when no
        // answer comes.
        c.arm();
        const AnswerPtr answer(cupsGetResponse(c.http(), resource(dest.get()).constData()));
        if (fine(answer)) return job;
        if (answer) h.stage = Stage::Sending; // refused: the job is cancelled below
        throw Stop{c.failure(Fault::JobRefused)};
    } catch (const Stop& stop) {
        const bool asked = h.stage != Stage::Preparing && h.stage != Stage::Refused;
        Error e{asked && stop.fault == Fault::ServiceNotRunning ? Fault::ConnectionLost : stop.fault, queue};
        if (settle(e, h, job)) return job;
        throw e;
    }
}

std::chrono::milliseconds timeLimit() {
    return std::chrono::milliseconds(limitMs.load());
}

void setTimeLimit(std::chrono::milliseconds limit) {
    limitMs = limit.count();
}

void setJobCreatedHook(std::function<void(int, Call&)> hook) {
    const std::lock_guard lock(hookMutex);
    jobCreatedHook = std::move(hook);
}

} // namespace Cups
