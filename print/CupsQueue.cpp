#include "CupsQueue.h"

#include <QList>
#include <QSizeF>

#include <cups/cups.h>

#include <memory>
#include <mutex>

namespace Cups {
namespace {
std::atomic<long long> limitMs{30000};
std::mutex hookMutex;
std::function<void(int)> jobCreatedHook;

// Polled by libcups while it waits on the server; returning 0 abandons the request.
int KeepWaiting(http_t*, void* call) {
    return static_cast<Call*>(call)->ShouldStop() ? 0 : 1;
}

struct Stop {
    Fault fault;
};

Fault Stopped(const Call& call) {
    return call.Cancelled() ? Fault::Cancelled : Fault::NoAnswer;
}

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
    }
    ~Connection() { httpClose(http); }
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

struct DestFree {
    void operator()(cups_dest_t* d) const { cupsFreeDests(1, d); }
};
struct InfoFree {
    void operator()(cups_dinfo_t* i) const { cupsFreeDestInfo(i); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestFree>;
using InfoPtr = std::unique_ptr<cups_dinfo_t, InfoFree>;

DestPtr FindQueue(Connection& c, const QString& name) {
    const QByteArray queue = name.toUtf8();
    DestPtr dest(cupsGetNamedDest(c.Http(), name.isEmpty() ? nullptr : queue.constData(), nullptr));
    if (!dest) {
        const Fault f = c.Failure(Fault::ServiceNotRunning);
        throw Stop{f == Fault::PrinterRemoved && name.isEmpty() ? Fault::NoDefaultPrinter : f};
    }
    // A stopped queue would take the job and hold it, so it would not come out when the user expects it;
    // one stopped while it still prints its last job stays "processing" but is already paused.
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const QByteArray reasons = cupsGetOption("printer-state-reasons", dest->num_options, dest->options);
    if (qstrcmp(state, "5") == 0 || qstrcmp(accepting, "false") == 0 || reasons.split(',').contains("paused"))
        throw Stop{Fault::QueueStopped};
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
void CancelJob(cups_dest_t* dest, int job) {
    Call call(std::chrono::seconds(2));
    try {
        Connection c(call);
        cupsCancelDestJob(c.Http(), dest, job);
    } catch (const Stop&) {
    }
}
} // namespace

Call::Call(std::chrono::milliseconds limit)
    : deadline(std::chrono::steady_clock::now() + limit) {}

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
        throw Error{stop.fault, name};
    }
}

int Submit(const QString& queue, const QString& title, const QByteArray& pdf, Call& call) {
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
            if (jobCreatedHook) jobCreatedHook(job);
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
        if (cupsFinishDestDocument(c.Http(), dest.get(), info.get()) != IPP_STATUS_OK)
            throw Stop{c.Failure(Fault::JobRefused)};
        return job;
    } catch (const Stop& stop) {
        if (job > 0) CancelJob(dest.get(), job);
        throw Error{stop.fault, queue};
    }
}

std::chrono::milliseconds TimeLimit() {
    return std::chrono::milliseconds(limitMs.load());
}

void SetTimeLimit(std::chrono::milliseconds limit) {
    limitMs = limit.count();
}

void SetJobCreatedHook(std::function<void(int)> hook) {
    const std::lock_guard lock(hookMutex);
    jobCreatedHook = std::move(hook);
}

} // namespace Cups
