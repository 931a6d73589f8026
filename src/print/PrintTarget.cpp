#include "print/PrintTarget.h"

#include "core/text/Texts.h"
#include "print/CupsClient.h"
#include "print/PrintProgress.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>

#include <cups/cups.h>
#include <new>
#include <optional>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
PrinterFactory factory;
std::optional<Cups::Queue> sessionQueue;
std::optional<bool> sessionColour;
int sessions = 0;

QPageLayout FixedArea(QSize area, int resolution) {
    const QSizeF inches(static_cast<double>(area.width()) / resolution,
                        static_cast<double>(area.height()) / resolution);
    return QPageLayout(QPageSize(inches, QPageSize::Inch), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

QString Fault(const Cups::Error& e) {
    using enum Cups::Fault;
    switch (e.fault) {
    case ServiceNotRunning:
        return Texts::PrintServiceNotRunning;
    case NoDefaultPrinter:
        return Texts::PrintNoDefaultPrinter;
    case PrinterRemoved:
        return Texts::PrintPrinterRemoved.arg(e.queue);
    case QueueStopped:
        return Texts::PrintQueueStopped.arg(e.queue);
    case JobRefused:
        return Texts::PrintJobRefused.arg(e.queue);
    case NoAnswer:
        return Texts::PrintNoAnswer;
    case ConnectionLost:
        return Texts::PrintConnectionLost;
    case Cancelled:
        break;
    }
    return Texts::PrintCancelled;
}

// What went wrong and, where the server had made the job, whether it is really gone.
QString Reason(const Cups::Error& e) {
    if (e.jobMayExist) return Fault(e) + QStringLiteral("\n\n") + Texts::PrintJobMayExist;
    if (!e.jobMade || e.fault == Cups::Fault::JobRefused) return Fault(e);
    if (e.jobCancelled) return Fault(e) + QLatin1Char(' ') + Texts::PrintJobCancelled;
    return Fault(e) + QStringLiteral("\n\n") + Texts::PrintMayStillPrint;
}

QString NotPrinted(const QString& title, const QString& reason) {
    return Texts::PrintDocumentNotPrinted.arg(title) + QStringLiteral("\n\n") + reason;
}

// Qt's own CUPS engine drops the result of handing the job over, so a vanished or rejecting queue would
// pass as printed; the document is drawn to PDF in memory and streamed to CUPS with the outcome checked.
class CupsTarget : public PrintTarget {
public:
    explicit CupsTarget(Cups::Queue q)
        : queue(std::move(q))
        , area(queue.layout.paintRectPixels(queue.resolution).size()) {}
    QSize PrintableArea() const override { return area; }
    int Resolution() const override { return queue.resolution; }
    QPageLayout PageLayout() const override { return queue.layout; }

    QPrinter& StartDocument(const QString& title) override {
        jobTitle = title;
        memory = std::make_unique<MemoryFile>();
        if (!memory->Valid()) throw PrintFailure(NotPrinted(title, Texts::PrintDocumentIncomplete));
        printer = NewPdfPrinter(queue.resolution, queue.layout, title, memory->Path());
        return *printer;
    }
    void FinishDocument() override {
        const bool failed = !printer || printer->printerState() == QPrinter::Error;
        printer.reset();
        const QByteArray pdf = failed ? QByteArray() : memory->Contents();
        memory.reset();
        if (!IsWholePdf(pdf)) throw PrintFailure(NotPrinted(jobTitle, Texts::PrintDocumentIncomplete));
        try {
            RunWithProgress(Texts::PrintSending.arg(jobTitle, queue.name), [&](Cups::Call& call) {
                Cups::Submit(queue.name, jobTitle, pdf, call, sessionColour);
            });
        } catch (const Cups::Error& e) {
            if (e.fateUnknown)
                throw PrintFailure(Texts::PrintMayNotHavePrinted.arg(jobTitle) + QStringLiteral("\n\n") +
                                   Texts::PrintUnsettledJob);
            throw PrintFailure(NotPrinted(jobTitle, Reason(e)));
        }
    }
    void DiscardDocument() override {
        printer.reset();
        memory.reset();
    }

private:
    Cups::Queue queue;
    QSize area;
    QString jobTitle;
    std::unique_ptr<MemoryFile> memory;
    std::unique_ptr<QPrinter> printer;
};
} // namespace

// Drawing and compressing one document takes some tens of megabytes. Under an address-space limit that
// leaves less, allocations fail where nothing recovers (the font library crashes), so none is begun.
bool RoomForDocument() {
    constexpr rlim_t Needed = 128ull * 1024 * 1024;
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return true;
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return true;
    const auto used = static_cast<rlim_t>(statm.readLine().split(' ').value(0).toULongLong()) *
                      static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    return used + Needed <= limit.rlim_cur;
}

// QPrinter asks the system for its default printer when it is made, which hangs with a print server that
// does not answer; the PDF engine needs no printer, so Qt's lookup on this thread is sent nowhere.
std::unique_ptr<QPrinter> NewPdfPrinter(int resolution, const QPageLayout& layout, const QString& title,
                                        const QString& file) {
    if (!RoomForDocument()) throw PrintFailure(Texts::PrintNoMemory);
    cupsSetServer("/nonexistent/velantro-no-print-server");
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    cupsSetServer(nullptr);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(resolution);
    printer->setPageLayout(layout);
    printer->setDocName(title);
    printer->setCreator(QStringLiteral("Velantro"));
    printer->setOutputFileName(file);
    return printer;
}

MemoryFile::MemoryFile()
    : fd(memfd_create("velantro-print", MFD_CLOEXEC)) {}

MemoryFile::~MemoryFile() {
    if (fd >= 0) ::close(fd);
}

QString MemoryFile::Path() const {
    return QStringLiteral("/proc/self/fd/%1").arg(fd);
}

QByteArray MemoryFile::Contents() const {
    struct stat st {};
    if (fstat(fd, &st) != 0 || st.st_size <= 0) return {};
    try {
        QByteArray bytes(static_cast<qsizetype>(st.st_size), Qt::Uninitialized);
        return pread(fd, bytes.data(), static_cast<size_t>(bytes.size()), 0) == bytes.size() ? bytes
                                                                                             : QByteArray();
    } catch (const std::bad_alloc&) {
        return {}; // out of memory: the document counts as incomplete
    }
}

bool IsWholePdf(const QByteArray& pdf) {
    return pdf.startsWith("%PDF-") && pdf.right(32).contains("%%EOF");
}

PdfFileTarget::PdfFileTarget(QString folder, QSize printableArea, int resolution)
    : PdfFileTarget(std::move(folder), FixedArea(printableArea, resolution), resolution) {}

PdfFileTarget::PdfFileTarget(QString folder, const QPageLayout& layout, int resolution)
    : dir(std::move(folder))
    , pageLayout(layout)
    , area(layout.paintRectPixels(resolution).size())
    , dpi(resolution) {}

QPrinter& PdfFileTarget::StartDocument(const QString& title) {
    do
        current = QDir(dir).filePath(QStringLiteral("document-%1.pdf").arg(++count));
    while (QFile::exists(current));
    printer = NewPdfPrinter(dpi, pageLayout, title, current);
    return *printer;
}

void PdfFileTarget::FinishDocument() {
    bool failed = !printer || printer->printerState() == QPrinter::Error;
    printer.reset();
    if (!failed) {
        // A full disk leaves a PDF cut short without any error from the engine.
        QFile file(current);
        QByteArray ends;
        if (file.open(QIODevice::ReadOnly) && file.size() >= 64) {
            ends = file.read(8);
            if (file.seek(file.size() - 32)) ends += file.read(32);
        }
        failed = !IsWholePdf(ends);
    }
    if (failed) {
        QFile::remove(current);
        throw PrintFailure(QStringLiteral("No se ha podido escribir el documento de impresión."));
    }
    finished.append(current);
}

void PdfFileTarget::DiscardDocument() {
    printer.reset();
    QFile::remove(current);
}

void SetPrinterFactory(PrinterFactory f) {
    factory = std::move(f);
}

std::unique_ptr<PrintTarget> OpenPrinter(const QString& name) {
    if (factory) return factory();
    Cups::Queue queue;
    try {
        RunWithProgress(Texts::PrintCheckingPrinter,
                        [&](Cups::Call& call) { queue = Cups::Describe(name, call); });
    } catch (const Cups::Error& e) {
        const QString reason = Reason(e);
        throw PrintFailure(reason + QLatin1Char(' ') + Texts::PrintNothingPrinted, reason,
                           e.fault == Cups::Fault::Cancelled);
    }
    if (sessions > 0) sessionQueue = queue;
    return std::make_unique<CupsTarget>(std::move(queue));
}

std::unique_ptr<PrintTarget> OpenPrinter() {
    if (factory) return factory();
    if (sessionQueue) return std::make_unique<CupsTarget>(*sessionQueue);
    return OpenPrinter(QString());
}

std::unique_ptr<PrintTarget> OpenDefaultPrinter() {
    return OpenPrinter(QString());
}

PrinterSession::PrinterSession() {
    ++sessions;
}

PrinterSession::~PrinterSession() {
    if (--sessions == 0) {
        sessionQueue.reset();
        sessionColour.reset();
    }
}

void PrinterSession::ChooseColour(bool colour) {
    sessionColour = colour;
}

std::optional<bool> PrinterSession::ChosenColour() {
    return sessionColour;
}
