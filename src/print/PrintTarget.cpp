/*
 * Turns each drawn document into a PDF and delivers it, either to a CUPS queue from memory or as a
 * numbered file in a folder. Both targets get their printer from newPdfPrinter() in
 * startDocument(); once the painter has ended, finishDocument() checks that the PDF is whole and
 * hands it over, and discardDocument() drops it instead. openPrinter() prefers an installed
 * factory, then the queue remembered by the running session, and only then asks the print server.
 * The remembered queue and colour choice are shared by the whole program until the last
 * PrinterSession ends.
 */
#include "print/PrintTarget.h"

#include "core/text/PrintTexts.h"
#include "core/text/Texts.h"
#include "print/Conversation.h"
#include "print/CupsClient.h"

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
// While set, it supplies the target for both forms of openPrinter(), and no print server is asked.
PrinterFactory factory;
std::optional<Cups::Queue> sessionQueue;
// Empty means that no choice was made, which is passed on to Cups::submit() as such.
std::optional<bool> sessionColour;
int sessions = 0;

// Without margins the paintable area is the whole page: 4800 pixels at 600 dpi make a page 8
// inches wide.
QPageLayout fixedArea(QSize area, int resolution) {
    const QSizeF inches(static_cast<double>(area.width()) / resolution,
                        static_cast<double>(area.height()) / resolution);
    return QPageLayout(QPageSize(inches, QPageSize::Inch), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

QString fault(const Cups::Error& e) {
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
QString failureReason(const Cups::Error& e) {
    // The order matters: an uncertain job is reported first, since the later tests assume it is
    // known whether one was made. A job that was never made or was refused needs no remark on its
    // fate; one that was made is reported as cancelled or as possibly still printing.
    if (e.jobMayExist) return fault(e) + QStringLiteral("\n\n") + Texts::PrintJobMayExist;
    if (!e.jobMade || e.fault == Cups::Fault::JobRefused) return fault(e);
    if (e.jobCancelled) return fault(e) + QLatin1Char(' ') + Texts::PrintJobCancelled;
    return fault(e) + QStringLiteral("\n\n") + Texts::PrintMayStillPrint;
}

QString notPrinted(const QString& title, const QString& reason) {
    return Texts::PrintDocumentNotPrinted.arg(title) + QStringLiteral("\n\n") + reason;
}

// Qt's own CUPS engine drops the result of handing the job over, so a vanished or rejecting queue would
// pass as printed; the document is drawn to PDF in memory and streamed to CUPS with the outcome checked.
class CupsTarget : public PrintTarget {
public:
    explicit CupsTarget(Cups::Queue q)
        : m_queue(std::move(q))
        , m_area(m_queue.layout.paintRectPixels(m_queue.resolution).size()) {}
    QSize printableArea() const override { return m_area; }
    int resolution() const override { return m_queue.resolution; }
    QPageLayout pageLayout() const override { return m_queue.layout; }

    QPrinter& startDocument(const QString& title) override {
        m_jobTitle = title;
        m_memory = std::make_unique<MemoryFile>();
        // The memory file comes first because the printer writes to its path.
        if (!m_memory->valid()) throw PrintFailure(notPrinted(title, Texts::PrintDocumentIncomplete));
        m_printer = newPdfPrinter(m_queue.resolution, m_queue.layout, title, m_memory->path());
        return *m_printer;
    }
    void finishDocument() override {
        // The state must be read before the printer is destroyed, and the printer is gone before
        // its output is read.
        const bool failed = !m_printer || m_printer->printerState() == QPrinter::Error;
        m_printer.reset();
        // A failed printer yields an empty array, which isWholePdf() rejects, so one check covers
        // both kinds of failure.
        const QByteArray pdf = failed ? QByteArray() : m_memory->contents();
        m_memory.reset();
        if (!isWholePdf(pdf)) throw PrintFailure(notPrinted(m_jobTitle, Texts::PrintDocumentIncomplete));
        try {
            // The work runs on another thread, but runWithProgress() joins it before returning, so
            // capturing locals by reference holds. Its PrintFailure for a thread that cannot start
            // passes the handler below unchanged.
            runWithProgress(Texts::PrintSending.arg(m_jobTitle, m_queue.name), [&](Cups::Call& call) {
                Cups::submit(m_queue.name, m_jobTitle, pdf, call, sessionColour);
            });
        } catch (const Cups::Error& e) {
            // Tested first because the other message states that the document was not printed,
            // which cannot be said here.
            if (e.fateUnknown)
                throw PrintFailure(Texts::PrintMayNotHavePrinted.arg(m_jobTitle) + QStringLiteral("\n\n") +
                                   Texts::PrintUnsettledJob);
            throw PrintFailure(notPrinted(m_jobTitle, failureReason(e)));
        }
    }
    void discardDocument() override {
        m_printer.reset();
        m_memory.reset();
    }

private:
    // Must stay declared before m_area, which is computed from it after the constructor's argument
    // has been moved away.
    Cups::Queue m_queue;
    QSize m_area;
    QString m_jobTitle;
    // Declared before m_printer so that the printer, which writes into it, is destroyed first.
    std::unique_ptr<MemoryFile> m_memory;
    std::unique_ptr<QPrinter> m_printer;
};
} // namespace

// Drawing and compressing one document takes some tens of megabytes. Under an address-space limit that
// leaves less, allocations fail where nothing recovers (the font library crashes), so none is begun.
bool roomForDocument() {
    // If the limit or the current use cannot be read, the answer is yes: printing is refused only
    // on a known shortage.
    constexpr rlim_t needed = 128ull * 1024 * 1024;
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return true;
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return true;
    // The first field of statm is the address space in pages: 100000 pages of 4096 bytes are about
    // 391 MiB, so under a limit of 512 MiB the further 128 do not fit.
    const auto used = static_cast<rlim_t>(statm.readLine().split(' ').value(0).toULongLong()) *
                      static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    return used + needed <= limit.rlim_cur;
}

// QPrinter asks the system for its default printer when it is made, which hangs with a print server that
// does not answer; the PDF engine needs no printer, so Qt's lookup on this thread is sent nowhere.
std::unique_ptr<QPrinter> newPdfPrinter(int resolution, const QPageLayout& layout, const QString& title,
                                        const QString& file) {
    if (!roomForDocument()) throw PrintFailure(Texts::PrintNoMemory);
    // The false server is in force only while the QPrinter is constructed; nullptr restores the
    // default, so later conversations reach the real one.
    cupsSetServer("/nonexistent/velantro-no-print-server");
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    cupsSetServer(nullptr);
    // Set explicitly, because a MemoryFile path has no .pdf ending for Qt to judge by.
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(resolution);
    printer->setPageLayout(layout);
    printer->setDocName(title);
    printer->setCreator(Texts::PrintCreator);
    printer->setOutputFileName(file);
    return printer;
}

// A failed creation leaves -1, which the destructor skips. The descriptor is closed in any program
// this process starts.
MemoryFile::MemoryFile()
    : m_fd(memfd_create("velantro-print", MFD_CLOEXEC)) {}

MemoryFile::~MemoryFile() {
    if (m_fd >= 0) ::close(m_fd);
}

// Opening this path reaches the same memory through a second descriptor, so the contents remain
// after the printer closes its own. It works only within this process and while this object lives.
QString MemoryFile::path() const {
    return QStringLiteral("/proc/self/fd/%1").arg(m_fd);
}

QByteArray MemoryFile::contents() const {
    struct stat st {};
    if (fstat(m_fd, &st) != 0 || st.st_size <= 0) return {};
    try {
        QByteArray bytes(static_cast<qsizetype>(st.st_size), Qt::Uninitialized);
        // Reads from offset 0 whatever was written before; a short read counts as a failure and
        // gives an empty array.
        return pread(m_fd, bytes.data(), static_cast<size_t>(bytes.size()), 0) == bytes.size() ? bytes
                                                                                               : QByteArray();
    } catch (const std::bad_alloc&) {
        return {}; // out of memory: the document counts as incomplete
    }
}

// The end marker is written last, so a document cut short lacks it. Only the two ends are looked
// at, which lets PdfFileTarget pass an excerpt.
bool isWholePdf(const QByteArray& pdf) {
    return pdf.startsWith("%PDF-") && pdf.right(32).contains("%%EOF");
}

PdfFileTarget::PdfFileTarget(QString folder, QSize printableArea, int resolution)
    : PdfFileTarget(std::move(folder), fixedArea(printableArea, resolution), resolution) {}

PdfFileTarget::PdfFileTarget(QString folder, const QPageLayout& layout, int resolution)
    : m_dir(std::move(folder))
    , m_pageLayout(layout)
    , m_area(layout.paintRectPixels(resolution).size())
    , m_dpi(resolution) {}

QPrinter& PdfFileTarget::startDocument(const QString& title) {
    // The number rises with each attempt and is never reused by this target: if document-1.pdf
    // exists, document-2.pdf is tried next.
    do
        m_current = QDir(m_dir).filePath(QStringLiteral("document-%1.pdf").arg(++m_count));
    while (QFile::exists(m_current));
    m_printer = newPdfPrinter(m_dpi, m_pageLayout, title, m_current);
    return *m_printer;
}

void PdfFileTarget::finishDocument() {
    bool failed = !m_printer || m_printer->printerState() == QPrinter::Error;
    m_printer.reset();
    if (!failed) {
        // A full disk leaves a PDF cut short without any error from the engine.
        QFile file(m_current);
        QByteArray ends;
        // From 64 bytes on, the 8 at the start and the 32 at the end cannot overlap: of 1000
        // bytes, 0 to 7 and 968 to 999 are read. A shorter or unreadable file leaves nothing to
        // check and counts as failed.
        if (file.open(QIODevice::ReadOnly) && file.size() >= 64) {
            ends = file.read(8);
            if (file.seek(file.size() - 32)) ends += file.read(32);
        }
        failed = !isWholePdf(ends);
    }
    if (failed) {
        // PrintDocument::finish() no longer discards at this point, so the broken file is removed
        // here.
        QFile::remove(m_current);
        throw PrintFailure(Texts::PrintDocumentNotWritten);
    }
    m_finished.append(m_current);
}

void PdfFileTarget::discardDocument() {
    m_printer.reset();
    QFile::remove(m_current);
}

void setPrinterFactory(PrinterFactory f) {
    factory = std::move(f);
}

std::unique_ptr<PrintTarget> openPrinter(const QString& name) {
    if (factory) return factory();
    Cups::Queue queue;
    try {
        runWithProgress(Texts::PrintCheckingPrinter,
                        [&](Cups::Call& call) { queue = Cups::describe(name, call); });
    } catch (const Cups::Error& e) {
        const QString reason = failureReason(e);
        // The reason also travels on its own, and the flag lets a caller tell a cancelled check
        // from a real failure.
        throw PrintFailure(reason + QLatin1Char(' ') + Texts::PrintNothingPrinted, reason,
                           e.fault == Cups::Fault::Cancelled);
    }
    // Within a session the printer opened here, named or default, becomes the one that
    // openPrinter() without a name uses. It is copied before the line below moves it away.
    if (sessions > 0) sessionQueue = queue;
    return std::make_unique<CupsTarget>(std::move(queue));
}

std::unique_ptr<PrintTarget> openPrinter() {
    if (factory) return factory();
    // The stored description is used without asking the server again, so a queue that has since
    // changed shows up only when a document is sent.
    if (sessionQueue) return std::make_unique<CupsTarget>(*sessionQueue);
    return openPrinter(QString());
}

PrinterSession::PrinterSession() {
    ++sessions;
}

PrinterSession::~PrinterSession() {
    // Sessions may be nested; an inner one ending leaves the printer and colour choice in place.
    if (--sessions == 0) {
        sessionQueue.reset();
        sessionColour.reset();
    }
}

// The choice belongs to no particular queue and is read when a document is sent, not when its
// target is opened.
void PrinterSession::chooseColour(bool colour) {
    sessionColour = colour;
}

std::optional<bool> PrinterSession::chosenColour() {
    return sessionColour;
}
