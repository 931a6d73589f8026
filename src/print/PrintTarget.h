#pragma once
// Where a print document goes: a CUPS queue, or a PDF file.
#include "core/report/PrintFailure.h"

#include <QPrinter>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    // The printable area in device pixels; painting origin is its first pixel.
    virtual QSize printableArea() const = 0;
    virtual int resolution() const = 0;
    // The paper and its unprintable border, for a copy that is laid out as this printer prints.
    virtual QPageLayout pageLayout() const = 0;
    // A printer ready for one document; paint on it with one QPainter.
    virtual QPrinter& startDocument(const QString& title) = 0;
    // After the painter has ended: hands the document over, or throws PrintFailure.
    virtual void finishDocument() = 0;
    // After a failure: whatever was drawn is dropped, nothing goes to paper.
    virtual void discardDocument() = 0;
};

// Renders each document to its own PDF file with a fixed printable area (no margins).
class PdfFileTarget : public PrintTarget {
public:
    PdfFileTarget(QString folder, QSize printableArea, int resolution);
    QSize printableArea() const override { return m_area; }
    int resolution() const override { return m_dpi; }
    QPageLayout pageLayout() const override { return m_pageLayout; }
    QPrinter& startDocument(const QString& title) override;
    void finishDocument() override;
    void discardDocument() override;
    // Every finished document, in order.
    const QStringList& documents() const { return m_finished; }

protected:
    // For targets that lay out the page like a real printer.
    PdfFileTarget(QString folder, const QPageLayout& layout, int resolution);

private:
    QString m_dir;
    QPageLayout m_pageLayout;
    QSize m_area;
    int m_dpi;
    std::unique_ptr<QPrinter> m_printer;
    QString m_current;
    QStringList m_finished;
    int m_count = 0;
};

// A PDF document is whole when it ends with its end-of-file marker.
bool isWholePdf(const QByteArray& pdf);

// A PDF printer that never asks the print system anything (so a print server that does not answer
// cannot hang it), drawing into `file`. Throws PrintFailure when memory is too short for a document.
std::unique_ptr<QPrinter> newPdfPrinter(int resolution, const QPageLayout& layout, const QString& title,
                                        const QString& file);

// An anonymous file in memory from its first byte to the last, so a document with the patient's data
// never reaches the disk, whatever ends the program. Path() is where a PDF printer writes it.
class MemoryFile {
public:
    MemoryFile();
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    bool valid() const { return m_fd >= 0; }
    QString path() const;
    // Everything written so far; empty when it cannot be read.
    QByteArray contents() const;

private:
    int m_fd;
};

// Makes the target for one document; throws PrintFailure when there is no usable printer.
using PrinterFactory = std::function<std::unique_ptr<PrintTarget>()>;
// Tests hand documents elsewhere; an empty factory restores the print server.
void setPrinterFactory(PrinterFactory factory);

// The named CUPS queue (empty: the default queue) on its own default paper, orientation and resolution.
// Asking the server runs off the window's thread with a progress window and a time limit; throws
// PrintFailure with the reason in the user's words. While a PrinterSession lives, the queue's answer
// is kept for openPrinter() below.
std::unique_ptr<PrintTarget> openPrinter(const QString& queue);
// The queue the running print command opened last (so every document of one command goes to the same
// queue on the same paper), otherwise the default queue. The test factory, when set, comes first.
std::unique_ptr<PrintTarget> openPrinter();

// Spans one print command; on leaving it the kept queue is forgotten.
class PrinterSession {
public:
    PrinterSession();
    ~PrinterSession();
    PrinterSession(const PrinterSession&) = delete;
    PrinterSession& operator=(const PrinterSession&) = delete;
    // The colour mode every job of this command asks the printer for; unset, the queue's default.
    static void chooseColour(bool colour);
    // What the jobs of the running command ask for; unset before a choice.
    static std::optional<bool> chosenColour();
};
