/*
 * Writes each document as a PDF into a folder and, for a real printer, submits that file to CUPS
 * and deletes it. A document runs from StartDocument to either FinishDocument or DiscardDocument,
 * one at a time per target, since the current path and printer are single members. The factory and
 * the chosen queue are shared by the whole process and decide what OpenPrinter returns.
 */
#include "PrintTarget.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <cups/cups.h>

namespace {
PrinterFactory factory;
QString chosenQueue;

// Turns pixels into a page without margins, so the whole page is printable: 4800 by 6600 at 600
// dpi makes 8 by 11 inches.
QPageLayout FixedArea(QSize area, int resolution) {
    const QSizeF inches(static_cast<double>(area.width()) / resolution,
                        static_cast<double>(area.height()) / resolution);
    return QPageLayout(QPageSize(inches, QPageSize::Inch), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

// Qt's own CUPS engine drops the result of handing the job over, so a vanished or rejecting queue would
// pass as printed; the document is rendered to PDF here and handed to CUPS with the outcome checked.
class CupsTarget : public PdfFileTarget {
public:
    CupsTarget(const QString& queue, const QString& folder, const QPageLayout& layout, int resolution)
        : PdfFileTarget(folder, layout, resolution)
        , name(queue) {}

    QPrinter& StartDocument(const QString& title) override {
        // Kept for the job itself, which is submitted only after the PDF has been closed.
        jobTitle = title;
        return PdfFileTarget::StartDocument(title);
    }
    // The base class closes the file first, so the last entry of Documents is the one just
    // written. The queue is checked again here because it may have stopped since the target was
    // opened.
    void FinishDocument() override {
        PdfFileTarget::FinishDocument();
        const QString file = Documents().back();
        try {
            CheckQueue();
        } catch (const PrintFailure&) {
            // The base class regards the file as finished and will not remove it, so a refused
            // document is deleted before the exception goes on.
            QFile::remove(file);
            throw;
        }
        const QByteArray queue = name.toLocal8Bit();
        const int job = cupsPrintFile(queue.constData(), QFile::encodeName(file).constData(),
                                      jobTitle.toUtf8().constData(), 0, nullptr);
        // Deleted whatever the outcome: cupsPrintFile has already passed the contents on when it
        // returns, and 0 means that no job was made.
        QFile::remove(file);
        if (job <= 0)
            throw PrintFailure(QStringLiteral("No se ha podido enviar el documento a la impresora \"%1\": %2")
                                   .arg(name, QString::fromUtf8(cupsLastErrorString())));
    }

private:
    // A stopped queue would take the job and hold it, so it would not come out when the user expects it.
    void CheckQueue() const {
        const QByteArray queue = name.toLocal8Bit();
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), nullptr);
        if (!dest)
            throw PrintFailure(QStringLiteral("La impresora \"%1\" ya no está disponible: %2")
                                   .arg(name, QString::fromUtf8(cupsLastErrorString())));
        // cupsGetOption gives null for an attribute the queue does not report. qstrcmp treats null
        // as different from any text, so a missing attribute does not count against the queue.
        const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
        const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
        // A queue stopped while it still prints its last job stays "processing" but is already paused.
        const QByteArray reasons = cupsGetOption("printer-state-reasons", dest->num_options, dest->options);
        // The reasons are compared as whole entries of a comma-separated list: "toner-low,paused"
        // matches, a longer word containing "paused" does not.
        const bool usable = qstrcmp(state, "5") != 0 && qstrcmp(accepting, "false") != 0 &&
                            !reasons.split(',').contains("paused");
        // The state strings belong to dest, so usable has to be worked out before this call.
        cupsFreeDests(1, dest);
        if (!usable)
            throw PrintFailure(QStringLiteral("La impresora \"%1\" está detenida o no acepta trabajos. "
                                              "No se ha impreso nada.")
                                   .arg(name));
    }

    QString name;
    QString jobTitle;
};

// Owns the temporary folder its documents are written to, so the folder lasts as long as the
// target. The base is initialised before the member, so the path is read before the pointer is
// moved away.
class DefaultPrinter : public CupsTarget {
public:
    DefaultPrinter(const QString& queue, std::unique_ptr<QTemporaryDir> folder, const QPageLayout& layout,
                   int resolution)
        : CupsTarget(queue, folder->path(), layout, resolution)
        , tempDir(std::move(folder)) {}

private:
    std::unique_ptr<QTemporaryDir> tempDir;
};
} // namespace

PdfFileTarget::PdfFileTarget(QString folder, QSize printableArea, int resolution)
    : PdfFileTarget(std::move(folder), FixedArea(printableArea, resolution), resolution) {}

// The printable area is the page without its margins, measured at the resolution StartDocument
// later sets on the printer; positions computed from it therefore match the page.
PdfFileTarget::PdfFileTarget(QString folder, const QPageLayout& layout, int resolution)
    : dir(std::move(folder))
    , pageLayout(layout)
    , area(layout.paintRectPixels(resolution).size())
    , dpi(resolution) {}

QPrinter& PdfFileTarget::StartDocument(const QString& title) {
    // The counter runs on across documents, and names already present in the folder are skipped:
    // if document-1.pdf exists, document-2.pdf is tried.
    do
        current = QDir(dir).filePath(QStringLiteral("document-%1.pdf").arg(++count));
    while (QFile::exists(current));
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(current);
    printer->setResolution(dpi);
    printer->setPageLayout(pageLayout);
    printer->setDocName(title);
    printer->setCreator(QStringLiteral("Velantro"));
    return *printer;
}

void PdfFileTarget::FinishDocument() {
    // The state has to be read before the printer is released. Finishing without a started
    // document also counts as a failure.
    const bool failed = !printer || printer->printerState() == QPrinter::Error || !QFile::exists(current);
    printer.reset();
    if (failed) {
        QFile::remove(current);
        throw PrintFailure(QStringLiteral("No se ha podido escribir el documento de impresión."));
    }
    finished.append(current);
}

// The printer is released before its output file is removed. The number is not given back, so the
// next document gets a new name.
void PdfFileTarget::DiscardDocument() {
    printer.reset();
    QFile::remove(current);
}

void SetPrinterFactory(PrinterFactory f) {
    factory = std::move(f);
}

void SetPrinterQueue(const QString& queue) {
    chosenQueue = queue;
}

// A factory, once set, takes precedence and the chosen queue is then ignored; an empty one brings
// back the real printer.
std::unique_ptr<PrintTarget> OpenPrinter() {
    return factory ? factory() : OpenDefaultPrinter(chosenQueue);
}

// An empty name means the system's default printer. A named queue that is gone throws instead of
// falling back to the default, so nothing comes out on another printer.
std::unique_ptr<PrintTarget> OpenDefaultPrinter(const QString& queue) {
    const QPrinterInfo info =
        queue.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(queue);
    if (info.isNull() && !queue.isEmpty())
        throw PrintFailure(
            QStringLiteral("La impresora \"%1\" ya no está disponible. No se ha impreso nada.").arg(queue));
    if (info.isNull())
        throw PrintFailure(QStringLiteral("No hay ninguna impresora predeterminada. Instale una impresora o "
                                          "elija una como predeterminada y vuelva a intentarlo."));
    if (info.state() == QPrinter::Error)
        throw PrintFailure(QStringLiteral("La impresora predeterminada \"%1\" está detenida o no acepta "
                                          "trabajos. No se ha impreso nada.")
                               .arg(info.printerName()));
    // Used only to learn the queue's page layout and resolution. It is never painted on; each
    // document gets a PDF printer of its own with these values.
    QPrinter printer(info, QPrinter::HighResolution);
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
        throw PrintFailure(QStringLiteral("No se ha podido preparar el documento de impresión."));
    return std::make_unique<DefaultPrinter>(info.printerName(), std::move(folder), printer.pageLayout(),
                                            printer.resolution());
}
