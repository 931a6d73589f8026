#pragma once
// Where a print document goes: the system's default printer, or a PDF file for tests and benchmarks.
#include <QPrinter>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

// A printing failure, carrying the message the user is shown.
class PrintFailure : public std::runtime_error {
public:
    explicit PrintFailure(const QString& message)
        : std::runtime_error(message.toStdString())
        , text(message) {}
    const QString& Message() const { return text; }

private:
    QString text;
};

class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    // The printable area in device pixels; painting origin is its first pixel.
    virtual QSize PrintableArea() const = 0;
    virtual int Resolution() const = 0;
    // A printer ready for one document; paint on it with one QPainter.
    virtual QPrinter& StartDocument(const QString& title) = 0;
    // After the painter has ended: hands the document over, or throws PrintFailure.
    virtual void FinishDocument() = 0;
    // After a failure: whatever was drawn is dropped, nothing goes to paper.
    virtual void DiscardDocument() = 0;
};

// Renders each document to its own PDF file with a fixed printable area (no margins).
class PdfFileTarget : public PrintTarget {
public:
    PdfFileTarget(QString folder, QSize printableArea, int resolution);
    QSize PrintableArea() const override { return area; }
    int Resolution() const override { return dpi; }
    QPrinter& StartDocument(const QString& title) override;
    void FinishDocument() override;
    void DiscardDocument() override;
    // Every finished document, in order.
    const QStringList& Documents() const { return finished; }

protected:
    // For targets that lay out the page like a real printer.
    PdfFileTarget(QString folder, const QPageLayout& layout, int resolution);
    QString CurrentFile() const { return current; }

private:
    QString dir;
    QPageLayout pageLayout;
    QSize area;
    int dpi;
    std::unique_ptr<QPrinter> printer;
    QString current;
    QStringList finished;
    int count = 0;
};

// Makes the target for one document; throws PrintFailure when there is no usable printer.
using PrinterFactory = std::function<std::unique_ptr<PrintTarget>()>;
// Tests hand documents elsewhere; an empty factory restores the default printer.
void SetPrinterFactory(PrinterFactory factory);
// The queue OpenPrinter opens when no factory is set, as chosen in the print dialog; empty for the default.
void SetPrinterQueue(const QString& queue);
std::unique_ptr<PrintTarget> OpenPrinter();

// The named CUPS queue, the system's default printer when the name is empty; throws PrintFailure.
std::unique_ptr<PrintTarget> OpenDefaultPrinter(const QString& queue = {});
