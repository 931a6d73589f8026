#include "CupsQueue.h"

#include "Texts.h"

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
#include <unistd.h>

namespace Cups {
namespace {
std::atomic<long long> limitMs{30000};
std::mutex hookMutex;
std::function<void(int, Call&)> jobCreatedHook;

// Polled by libcups while it waits on the server; returning 0 abandons the request.
int KeepWaiting(http_t*, void* call) {
    return static_cast<Call*>(call)->ShouldStop() ? 0 : 1;
}

struct Stop {
    Fault fault;
    QString queue = {}; // when known better than the caller's name
};

Fault Stopped(const Call& call) {
    return call.Cancelled() ? Fault::Cancelled : Fault::NoAnswer;
}

} // namespace

class Connection {
public:
    explicit Connection(Call& c)
        : call(c) {
        while (!http) {
            if (call.ShouldStop()) throw Stop{Stopped(call)};
            // Short tries, so a cancel is seen while a remote server does not answer. libcups leaves no
            // usable error number, but a try that fails before its wait is over was turned away.
            constexpr auto Try = std::chrono::milliseconds(1000);
            const auto start = std::chrono::steady_clock::now();
            http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                static_cast<int>(Try.count()), nullptr);
            if (!http && std::chrono::steady_clock::now() - start < Try / 2)
                throw Stop{Fault::ServiceNotRunning};
        }
        httpSetTimeout(http, 0.1, KeepWaiting, &call);
        call.Attach(http);
    }
    ~Connection() {
        call.Attach(nullptr);
        httpClose(http);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    http_t* Http() const { return http; }

    // Why the last request failed: ours to stop, the connection lost, or the server's answer.
    Fault Failure(Fault refusal) const {
        if (call.ShouldStop()) return Stopped(call);
        const ipp_status_t status = cupsLastError();
        if (status == IPP_STATUS_ERROR_NOT_FOUND) return Fault::PrinterRemoved;
        if (status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS) return Fault::QueueStopped;
        if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || httpError(http) != 0)
            return Fault::ServiceNotRunning;
        return refusal;
    }

private:
    Call& call;
    http_t* http = nullptr;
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

ipp_t* Ask(Connection& c, ipp_t* request) {
    ipp_t* answer = cupsDoRequest(c.Http(), request, "/");
    if (answer && ippGetStatusCode(answer) <= IPP_STATUS_OK_CONFLICTING) return answer;
    ippDelete(answer);
    return nullptr;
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

    bool Colour() const {
        if (!colourModes.isEmpty()) return colourModes.contains("color");
        return colourSupported.value_or(true);
    }
    // Empty while the queue prints; a queue stopped while it still prints its last job stays "processing"
    // but is already paused.
    QString StoppedReason() const {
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

void RequestPrinterAttributes(ipp_t* request) {
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(PrinterAttributes)), nullptr, PrinterAttributes);
}

// Every printer of an answer, in the server's order.
std::vector<Printer> Printers(ipp_t* answer) {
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
        } else if (n == "printer-state-reasons" || n == "print-color-mode-supported") {
            for (int i = 0; i < ippGetCount(a); ++i) {
                const QByteArray value(ippGetString(a, i, nullptr));
                if (n == "print-color-mode-supported") p.colourModes.append(value);
                p.paused = p.paused || (n == "printer-state-reasons" && value == "paused");
            }
        }
    }
    return printers;
}

// The queue as the server describes it now.
Printer AskQueue(Connection& c, const QByteArray& queue, bool isDefault) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", queue.constData());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    RequestPrinterAttributes(request);
    ipp_t* answer = Ask(c, request);
    if (!answer) {
        const Fault f = c.Failure(Fault::ServiceNotRunning);
        throw Stop{f == Fault::PrinterRemoved && isDefault ? Fault::NoDefaultPrinter : f,
                   QString::fromUtf8(queue)};
    }
    std::vector<Printer> printers = Printers(answer);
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
DestPtr Destination(Connection& c, const QByteArray& queue) {
    DestPtr dest(cupsGetNamedDest(c.Http(), queue.isEmpty() ? nullptr : queue.constData(), nullptr));
    if (dest) return dest;
    const Fault f = c.Failure(Fault::PrinterRemoved);
    if (f != Fault::PrinterRemoved) throw Stop{f, QString::fromUtf8(queue)};
    throw Stop{queue.isEmpty() ? Fault::NoDefaultPrinter : Fault::PrinterRemoved, QString::fromUtf8(queue)};
}

// The server answers, whether or not it has a default of its own.
void CheckAnswering(Connection& c) {
    if (ipp_t* answer = Ask(c, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT))) {
        ippDelete(answer);
        return;
    }
    if (const Fault f = c.Failure(Fault::ServiceNotRunning); f != Fault::PrinterRemoved) throw Stop{f};
}

// The user's default queue; empty when there is none. Only right after the server has answered.
QString UsersDefault(Connection& c) {
    try {
        return QString::fromUtf8(Destination(c, {})->name);
    } catch (const Stop& stop) {
        if (stop.fault != Fault::NoDefaultPrinter) throw;
        return {};
    }
}

struct Found {
    DestPtr dest;
    Printer printer;
};

Found FindQueue(Connection& c, const QString& name) {
    if (name.isEmpty()) {
        CheckAnswering(c);
        DestPtr dest = Destination(c, {});
        Printer printer = AskQueue(c, dest->name, true);
        return {std::move(dest), std::move(printer)};
    }
    const QByteArray queue = name.toUtf8();
    Printer printer = AskQueue(c, queue, false);
    return {Destination(c, queue), std::move(printer)};
}

InfoPtr QueueInfo(Connection& c, cups_dest_t* dest) {
    InfoPtr info(cupsCopyDestInfo(c.Http(), dest));
    if (!info) throw Stop{c.Failure(Fault::ServiceNotRunning)};
    return info;
}

// Dots per inch as the queue sets them by default; 600, a common office printer's, when it says nothing.
int DefaultResolution(Connection& c, cups_dest_t* dest, cups_dinfo_t* info) {
    ipp_attribute_t* attr = cupsFindDestDefault(c.Http(), dest, info, "printer-resolution");
    if (attr && ippGetValueTag(attr) == IPP_TAG_RESOLUTION) {
        int y = 0;
        ipp_res_t units = IPP_RES_PER_INCH;
        ippGetResolution(attr, 0, &y, &units);
        const int dpi = units == IPP_RES_PER_CM ? qRound(y * 2.54) : y;
        if (dpi >= 72 && dpi <= 4800) return dpi;
    }
    return 600;
}

bool Landscape(Connection& c, cups_dest_t* dest, cups_dinfo_t* info) {
    int value = 0;
    if (const char* option = cupsGetOption(CUPS_ORIENTATION, dest->num_options, dest->options)) {
        value = QByteArray(option).toInt();
    } else if (ipp_attribute_t* attr = cupsFindDestDefault(c.Http(), dest, info, CUPS_ORIENTATION)) {
        value = ippGetInteger(attr, 0);
    }
    return value == IPP_ORIENT_LANDSCAPE || value == IPP_ORIENT_REVERSE_LANDSCAPE;
}

QPageLayout DefaultLayout(Connection& c, cups_dest_t* dest, cups_dinfo_t* info) {
    // The user's saved paper, else the queue's "media-default" (which libcups' own media default ignores
    // in favour of the locale's paper).
    const char* media = cupsGetOption(CUPS_MEDIA, dest->num_options, dest->options);
    if (!media) media = cupsGetOption("PageSize", dest->num_options, dest->options);
    ipp_attribute_t* fallback = media ? nullptr : cupsFindDestDefault(c.Http(), dest, info, CUPS_MEDIA);
    if (fallback) media = ippGetString(fallback, 0, nullptr);
    cups_size_t size{};
    const bool found = (media && cupsGetDestMediaByName(c.Http(), dest, info, media, 0, &size)) ||
                       cupsGetDestMediaDefault(c.Http(), dest, info, 0, &size);
    if (!found || size.width <= 0 || size.length <= 0)
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    const auto mm = [](int hundredths) { return hundredths / 100.0; };
    const QPageSize paper(QSizeF(mm(size.width), mm(size.length)), QPageSize::Millimeter);
    // The margins are those of the sheet as it is fed; turned a quarter for landscape.
    QMarginsF margins(mm(size.left), mm(size.top), mm(size.right), mm(size.bottom));
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    if (Landscape(c, dest, info)) {
        orientation = QPageLayout::Landscape;
        margins = QMarginsF(margins.bottom(), margins.left(), margins.top(), margins.right());
    }
    return QPageLayout(paper, orientation, margins, QPageLayout::Millimeter, QMarginsF());
}

// A queue that takes and prints jobs now; a stopped one would take the job and hold it, so it would not
// come out when the user expects it.
DestPtr UsableQueue(Connection& c, const QString& name) {
    Found found = FindQueue(c, name);
    if (!found.printer.StoppedReason().isEmpty())
        throw Stop{Fault::QueueStopped, QString::fromUtf8(found.dest->name)};
    return std::move(found.dest);
}

// The choice of the queue's own colour option, ColorModel, for the mode asked; empty when it has none. The
// filters of cups-filters 1.x leave print-color-mode unread on queues with a printer description (PPD),
// where a job would keep the description's default. Read over this connection, so it can be broken off.
QByteArray ColourModelChoice(Connection& c, const char* queue, bool colour) {
    const int fd = memfd_create("velantro-ppd", MFD_CLOEXEC);
    if (fd < 0) return {};
    const QByteArray resource = QByteArray("/printers/") + queue + ".ppd";
    QByteArray ppd;
    if (cupsGetFd(c.Http(), resource.constData(), fd) == HTTP_STATUS_OK) {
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
            Add(dest.options[i].name, dest.options[i].value);
        }
        if (!colour) return;
        Add("print-color-mode", *colour ? "color" : "monochrome");
        if (const QByteArray choice = ColourModelChoice(c, dest.name, *colour); !choice.isEmpty())
            Add("ColorModel", choice.constData());
    }
    ~JobOptions() { cupsFreeOptions(count, list); }
    JobOptions(const JobOptions&) = delete;
    JobOptions& operator=(const JobOptions&) = delete;
    int Count() const { return count; }
    cups_option_t* List() const { return list; }

private:
    void Add(const char* name, const char* value) { count = cupsAddOption(name, value, count, &list); }
    int count = 0;
    cups_option_t* list = nullptr;
};

// Every queue of the server in its order, the user's default first.
std::vector<Printer> AllQueues(Connection& c) {
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    RequestPrinterAttributes(request);
    std::vector<Printer> printers;
    if (ipp_t* answer = Ask(c, request)) {
        printers = Printers(answer);
        ippDelete(answer);
    } else {
        // A server without queues answers "not found".
        const Fault f = c.Failure(Fault::PrinterRemoved);
        if (f != Fault::PrinterRemoved) throw Stop{f};
    }
    if (printers.empty()) return printers;
    const QString chosen = UsersDefault(c);
    const auto it =
        std::find_if(printers.begin(), printers.end(), [&](const Printer& p) { return p.name == chosen; });
    if (it != printers.end()) std::rotate(printers.begin(), it, it + 1);
    return printers;
}

// Best effort: a server that does not answer may still read the request once it wakes.
// Whether the server confirmed the cancel.
bool CancelJob(cups_dest_t* dest, int job) {
    Call call(std::chrono::seconds(2));
    try {
        Connection c(call);
        return cupsCancelDestJob(c.Http(), dest, job) == IPP_STATUS_OK;
    } catch (const Stop&) {
        return false;
    }
}
} // namespace

Call::Call(std::chrono::milliseconds limit)
    : deadline(std::chrono::steady_clock::now() + limit) {}

void Call::Attach(http_t* http) {
    const std::lock_guard lock(mutex);
    live = http;
}

void Call::Interrupt() {
    const std::lock_guard lock(mutex);
    // Some of libcups' calls set their own long waits; a socket shut down ends any of them at once.
    if (live && ShouldStop()) ::shutdown(httpGetFd(live), SHUT_RDWR);
}

Queue Describe(const QString& name, Call& call) {
    try {
        Connection c(call);
        const Found found = FindQueue(c, name);
        cups_dest_t* dest = found.dest.get();
        const InfoPtr info = QueueInfo(c, dest);
        Queue q;
        q.name = QString::fromUtf8(dest->name);
        q.layout = DefaultLayout(c, dest, info.get());
        q.resolution = DefaultResolution(c, dest, info.get());
        q.colour = found.printer.Colour();
        q.stoppedReason = found.printer.StoppedReason();
        if (call.ShouldStop()) throw Stop{Stopped(call)};
        return q;
    } catch (const Stop& stop) {
        throw Error{stop.fault, stop.queue.isEmpty() ? name : stop.queue};
    }
}

QStringList QueueNames(Call& call) {
    QStringList names;
    for (const QueueState& state : QueueStates(call))
        names.append(state.name);
    return names;
}

std::vector<QueueState> QueueStates(Call& call) {
    try {
        Connection c(call);
        std::vector<QueueState> states;
        for (const Printer& p : AllQueues(c))
            states.push_back({p.name, p.StoppedReason(), p.Colour()});
        if (call.ShouldStop()) throw Stop{Stopped(call)};
        return states;
    } catch (const Stop& stop) {
        throw Error{stop.fault, stop.queue};
    }
}

int Submit(const QString& queue, const QString& title, const QByteArray& pdf, Call& call,
           std::optional<bool> colour) {
    int job = 0;
    DestPtr dest;
    try {
        Connection c(call);
        dest = UsableQueue(c, queue);
        const InfoPtr info = QueueInfo(c, dest.get());
        const QByteArray name = title.toUtf8();
        const JobOptions options(c, *dest, colour);
        if (cupsCreateDestJob(c.Http(), dest.get(), info.get(), &job, name.constData(), options.Count(),
                              options.List()) != IPP_STATUS_OK ||
            job <= 0) {
            job = 0;
            throw Stop{c.Failure(Fault::JobRefused)};
        }
        {
            const std::lock_guard lock(hookMutex);
            if (jobCreatedHook) jobCreatedHook(job, call);
        }
        if (cupsStartDestDocument(c.Http(), dest.get(), info.get(), job, name.constData(), CUPS_FORMAT_PDF, 0,
                                  nullptr, 1) != HTTP_STATUS_CONTINUE)
            throw Stop{c.Failure(Fault::JobRefused)};
        constexpr qsizetype Chunk = 64 * 1024;
        for (qsizetype at = 0; at < pdf.size(); at += Chunk) {
            if (call.ShouldStop()) throw Stop{Stopped(call)};
            const auto n = static_cast<size_t>(std::min(Chunk, pdf.size() - at));
            if (cupsWriteRequestData(c.Http(), pdf.constData() + at, n) != HTTP_STATUS_CONTINUE)
                throw Stop{c.Failure(Fault::JobRefused)};
        }
        const ipp_status_t finished = cupsFinishDestDocument(c.Http(), dest.get(), info.get());
        // A wait that was broken off leaves the last status as it was, OK from making the job: only an
        // answer that arrived in time says the job was taken.
        if (call.ShouldStop()) throw Stop{Stopped(call)};
        if (finished != IPP_STATUS_OK) throw Stop{c.Failure(Fault::JobRefused)};
        return job;
    } catch (const Stop& stop) {
        const bool cancelled = job > 0 && CancelJob(dest.get(), job);
        throw Error{stop.fault, queue, job > 0, cancelled};
    }
}

std::chrono::milliseconds TimeLimit() {
    return std::chrono::milliseconds(limitMs.load());
}

void SetTimeLimit(std::chrono::milliseconds limit) {
    limitMs = limit.count();
}

void SetJobCreatedHook(std::function<void(int, Call&)> hook) {
    const std::lock_guard lock(hookMutex);
    jobCreatedHook = std::move(hook);
}

} // namespace Cups
