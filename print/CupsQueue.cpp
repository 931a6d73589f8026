#include "CupsQueue.h"

#include <QByteArrayList>
#include <QList>
#include <QSizeF>

#include <cups/cups.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <sys/socket.h>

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
// Made here rather than by libcups, which keeps its own names in a string pool.
struct DestFree {
    void operator()(cups_dest_t* d) const {
        free(d->name);
        cupsFreeOptions(d->num_options, d->options);
        free(d);
    }
};
struct InfoFree {
    void operator()(cups_dinfo_t* i) const { cupsFreeDestInfo(i); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestFree>;
using InfoPtr = std::unique_ptr<cups_dinfo_t, InfoFree>;

// libcups' own lookup opens a connection of its own with minute-long waits, so the queue is asked for
// here, on the connection that can be broken off.
ipp_t* Ask(Connection& c, ipp_t* request) {
    ipp_t* answer = cupsDoRequest(c.Http(), request, "/");
    if (answer && ippGetStatusCode(answer) <= IPP_STATUS_OK_CONFLICTING) return answer;
    ippDelete(answer);
    return nullptr;
}

QByteArray DefaultQueue(Connection& c) {
    // As lp does: the user's choice in the environment comes before the server's default.
    for (const char* variable : {"LPDEST", "PRINTER"})
        if (const QByteArray chosen = qgetenv(variable); !chosen.isEmpty() && chosen != "lp") return chosen;
    ipp_t* answer = Ask(c, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT));
    if (!answer) {
        const Fault f = c.Failure(Fault::ServiceNotRunning);
        throw Stop{f == Fault::PrinterRemoved ? Fault::NoDefaultPrinter : f};
    }
    const char* name = ippGetString(ippFindAttribute(answer, "printer-name", IPP_TAG_NAME), 0, nullptr);
    const QByteArray queue = name ? QByteArray(name) : QByteArray();
    ippDelete(answer);
    if (queue.isEmpty()) throw Stop{Fault::NoDefaultPrinter};
    return queue;
}

DestPtr FindQueue(Connection& c, const QString& name) {
    const QByteArray queue = name.isEmpty() ? DefaultQueue(c) : name.toUtf8();
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", queue.constData());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ipp_t* answer = Ask(c, request);
    if (!answer) {
        const Fault f = c.Failure(Fault::ServiceNotRunning);
        throw Stop{f == Fault::PrinterRemoved && name.isEmpty() ? Fault::NoDefaultPrinter : f,
                   QString::fromUtf8(queue)};
    }
    DestPtr dest(static_cast<cups_dest_t*>(calloc(1, sizeof(cups_dest_t))));
    dest->name = strdup(queue.constData());
    const auto add = [&](const char* option, const QByteArray& value) {
        dest->num_options = cupsAddOption(option, value.constData(), dest->num_options, &dest->options);
    };
    if (ipp_attribute_t* a = ippFindAttribute(answer, "printer-uri-supported", IPP_TAG_URI))
        add("printer-uri-supported", ippGetString(a, 0, nullptr));
    const int state = ippGetInteger(ippFindAttribute(answer, "printer-state", IPP_TAG_ENUM), 0);
    const bool accepting =
        ippGetBoolean(ippFindAttribute(answer, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN), 0) != 0;
    bool paused = false;
    ipp_attribute_t* reasons = ippFindAttribute(answer, "printer-state-reasons", IPP_TAG_KEYWORD);
    for (int i = 0; i < ippGetCount(reasons); ++i)
        paused = paused || qstrcmp(ippGetString(reasons, i, nullptr), "paused") == 0;
    ippDelete(answer);
    // A stopped queue would take the job and hold it, so it would not come out when the user expects it;
    // one stopped while it still prints its last job stays "processing" but is already paused.
    if (state == IPP_PSTATE_STOPPED || !accepting || paused)
        throw Stop{Fault::QueueStopped, QString::fromUtf8(queue)};
    return dest;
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
    // libcups' own media default ignores the queue's "media-default" in favour of the locale's paper.
    const char* media = cupsGetOption(CUPS_MEDIA, dest->num_options, dest->options);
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
        const DestPtr dest = FindQueue(c, name);
        const InfoPtr info = QueueInfo(c, dest.get());
        Queue q;
        q.name = QString::fromUtf8(dest->name);
        q.layout = DefaultLayout(c, dest.get(), info.get());
        q.resolution = DefaultResolution(c, dest.get(), info.get());
        if (call.ShouldStop()) throw Stop{Stopped(call)};
        return q;
    } catch (const Stop& stop) {
        throw Error{stop.fault, stop.queue.isEmpty() ? name : stop.queue};
    }
}

QStringList QueueNames(Call& call) {
    try {
        Connection c(call);
        QStringList names;
        ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                     "printer-name");
        if (ipp_t* answer = Ask(c, request)) {
            for (ipp_attribute_t* a = ippFindAttribute(answer, "printer-name", IPP_TAG_NAME); a;
                 a = ippFindNextAttribute(answer, "printer-name", IPP_TAG_NAME))
                names.append(QString::fromUtf8(ippGetString(a, 0, nullptr)));
            ippDelete(answer);
        } else {
            // A server without queues answers "not found".
            const Fault f = c.Failure(Fault::PrinterRemoved);
            if (f != Fault::PrinterRemoved) throw Stop{f};
        }
        if (names.isEmpty()) return names;
        try {
            const QString chosen = QString::fromUtf8(DefaultQueue(c));
            if (names.removeAll(chosen) > 0) names.prepend(chosen);
        } catch (const Stop& stop) {
            if (stop.fault != Fault::NoDefaultPrinter) throw;
        }
        if (call.ShouldStop()) throw Stop{Stopped(call)};
        return names;
    } catch (const Stop& stop) {
        throw Error{stop.fault, stop.queue};
    }
}

std::vector<QueueState> QueueStates(Call& call) {
    std::vector<QueueState> states;
    for (const QString& name : QueueNames(call))
        states.push_back({name, {}, true});
    return states;
}

int Submit(const QString& queue, const QString& title, const QByteArray& pdf, Call& call,
           std::optional<bool> colour) {
    (void)colour;
    int job = 0;
    DestPtr dest;
    try {
        Connection c(call);
        dest = FindQueue(c, queue);
        const InfoPtr info = QueueInfo(c, dest.get());
        const QByteArray name = title.toUtf8();
        if (cupsCreateDestJob(c.Http(), dest.get(), info.get(), &job, name.constData(), 0, nullptr) !=
                IPP_STATUS_OK ||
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
