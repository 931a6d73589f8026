#include "print/PdfExport.h"

#include "core/text/PrintTexts.h"
#include "print/InterpretationPage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStorageInfo>

namespace {
constexpr int NameMax = 255; // bytes in one file name on the file systems in use

// Ends the painter on every path, so the document is closed before its memory is dropped.
class Painting {
public:
    explicit Painting(QPrinter& printer) {
        if (!painter.begin(&printer)) throw PrintFailure(Texts::PdfNotPrepared);
    }
    ~Painting() {
        if (painter.isActive()) painter.end();
    }
    Painting(const Painting&) = delete;
    Painting& operator=(const Painting&) = delete;
    QPainter painter;
};

QByteArray render(const PdfPageSetup& page, const PatientCase& c, const PdfChoice& choice) {
    // Drawn in memory first, so a half-written copy never lands anywhere, not even in a temporary folder.
    const MemoryFile memory;
    if (!memory.valid()) throw PrintFailure(Texts::PdfNotPrepared);
    const QString name = c.notes.name.trimmed();
    const QString title = name.isEmpty() ? Texts::PdfTitle : Texts::PdfTitleWithName.arg(name);
    const std::unique_ptr<QPrinter> output =
        newPdfPrinter(page.resolution, page.layout, title, memory.path());
    QPrinter& printer = *output;
    printer.setCreator(Texts::PdfCreator);
    const QSize area = page.layout.paintRectPixels(page.resolution).size();
    {
        Painting painting(printer);
        PrintCanvas canvas(painting.painter, printer, page.resolution);
        if (choice.report)
            drawReport(canvas, c, PageGeometry::scalesFor(area.width(), area.height()), choice.colour);
        if (choice.interpretation) {
            if (choice.report) canvas.newPage();
            drawInterpretation(canvas, PageGeometry::scalesFor(area.width(), area.height()),
                               c.interpretationLines, c.notes.name, c.notes.idNumber, c.notes.date,
                               c.notes.examiner);
        }
        painting.painter.end();
    }
    const QByteArray pdf = printer.printerState() != QPrinter::Error ? memory.contents() : QByteArray();
    // Qt's PDF writer does not report failed writes; a complete file ends with its end-of-file marker.
    if (!isWholePdf(pdf)) throw PrintFailure(Texts::PdfNotPrepared);
    return pdf;
}

QString saveFailureReason(const QString& path, const QSaveFile& out, qint64 needed) {
    const QFileInfo target(path);
    const QString folder = QDir::toNativeSeparators(target.absolutePath());
    if (!QFileInfo(target.absolutePath()).isDir()) return Texts::PdfFolderMissing.arg(folder);
    if (QFile::encodeName(target.fileName()).size() > NameMax) return Texts::PdfNameTooLong;
    if (out.error() == QFileDevice::OpenError) return Texts::PdfFolderNotWritable.arg(folder);
    const QStorageInfo storage(target.absolutePath());
    if (storage.isValid() && storage.bytesAvailable() < needed) return Texts::PdfDiskFull;
    return Texts::PdfSystemError.arg(out.errorString());
}

PrintFailure saveFailure(const QString& path, const QString& reason) {
    return PrintFailure(Texts::PdfNotSaved.arg(QDir::toNativeSeparators(path), reason));
}

} // namespace

PdfPageSetup a4Page() {
    return {QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                        QPageLayout::Millimeter),
            1200};
}

QString pdfFileName(const QString& name, const QString& date) {
    QStringList parts;
    for (const QString& part : {name.simplified(), date.simplified()})
        if (!part.isEmpty()) parts << part;
    QString base = parts.isEmpty() ? Texts::PdfDefaultBaseName : parts.join(' ');
    // Also what other systems forbid, so the copy can be moved to any of them.
    for (QChar& ch : base)
        if (ch < QChar(0x20) || QStringLiteral("/\\:*?\"<>|").contains(ch)) ch = '-';
    // A leading dot would hide the file.
    while (base.startsWith('.'))
        base.remove(0, 1);
    return (base.isEmpty() ? Texts::PdfDefaultBaseName : base) + QStringLiteral(".pdf");
}

QString proposedPdfPath(const QString& name, const QString& date) {
    const QString file = pdfFileName(name, date);
    // Qt makes "/" of an unset home and puts the documents below it; any folder found that way is a guess.
    if (qEnvironmentVariableIsEmpty("HOME") || !QFileInfo(QDir::homePath()).isDir()) return file;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    return QDir(folder).filePath(file);
}

void savePdf(const QString& path, const PdfPageSetup& page, const PatientCase& patientCase,
             const PdfChoice& choice) {
    const QByteArray pdf = render(page, patientCase, choice);
    // QSaveFile writes next to the target and renames over it only on commit.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) throw saveFailure(path, saveFailureReason(path, out, pdf.size()));
    if (out.write(pdf) != pdf.size() || !out.commit()) {
        const QString reason = saveFailureReason(path, out, pdf.size());
        out.cancelWriting();
        throw saveFailure(path, reason);
    }
}
