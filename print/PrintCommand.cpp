#include "PrintCommand.h"

#include "InterpretationPage.h"
#include "MessageBox.h"
#include "PdfExport.h"
#include "PrintProgress.h"
#include "PrinterList.h"
#include "Printval.h"
#include "Texts.h"

#include <QApplication>

#include <new>

namespace {
TPrintDlg& Dialog() {
    if (!PrintDlg) PrintDlg = new TPrintDlg;
    return *PrintDlg;
}
} // namespace

ReportData MakeReportData(const PrintCase& c, int printableWidth, int printableHeight) {
    const PageGeometry::Scales scales = PageGeometry::ScalesFor(printableWidth, printableHeight);
    ReportData data;
    data.factorTexts = c.factorTexts;
    data.areaText = c.areaText;
    data.groupText = c.groupText;
    data.percentTexts = PercentTexts(c.shares);
    data.name = c.notes.Name;
    data.idNumber = c.notes.IdNumber;
    data.date = c.notes.Date;
    data.examiner = c.notes.Examiner;
    data.comments = c.notes.Comments;
    data.shares = c.shares;
    data.XScale = scales.x;
    data.YScale = scales.y;
    return data;
}

namespace {
void PrintCommandSteps(QWidget* parent, const PrintCase& printCase);
} // namespace

void RunPrintCommand(QWidget* parent, const PrintCase& printCase) {
    // Memory can run out deep inside Qt's drawing; the case must outlive that.
    try {
        PrintCommandSteps(parent, printCase);
    } catch (const std::bad_alloc&) {
        ReportPrintFailure(parent, PrintFailure(Texts::PrintNoMemory));
    }
}

namespace {
void PrintCommandSteps(QWidget* parent, const PrintCase& printCase) {
    // Every document of this command goes to the queue asked about here, on its paper.
    const PrinterSession session;
    TPrintDlg& dialog = Dialog();
    QStringList queues;
    try {
        queues = PrinterQueues();
    } catch (const PrintFailure& failure) {
        ReportPrintFailure(parent, failure);
        return;
    }
    dialog.SetQueues(queues);
    const QString opened = dialog.ChosenQueue();
    std::unique_ptr<PrintTarget> printer;
    try {
        printer = OpenPrinter(opened);
    } catch (const PrintFailure& failure) {
        ReportPrintFailure(parent, failure);
        // With no printer at all a copy can still be saved.
        if (!queues.isEmpty()) return;
    }
    // A copy is laid out on the paper of the printer the dialog starts with.
    const PdfPageSetup copyPage =
        printer ? PdfPageSetup{printer->PageLayout(), printer->Resolution()} : A4Page();
    // Taken now, so the report shows the case as it was when the button was pressed.
    const PrintCase shown = printCase;

    const int answer = MessageBox::ExecModal(dialog);
    if (answer == TPrintDlg::SavePdfResult) {
        SavePdfCommand(
            parent, shown, copyPage,
            {dialog.PrintReportChosen(), dialog.PrintInterpretationChosen(), dialog.ColourChosen()});
        return;
    }
    if (answer != QDialog::Accepted || !printer) return;

    WaitCursor wait;
    if (dialog.ChosenQueue() != opened) {
        try {
            printer.reset();
            printer = OpenPrinter(dialog.ChosenQueue());
        } catch (const PrintFailure& failure) {
            ReportPrintFailure(parent, failure);
            return;
        }
    }
    const QSize area = printer->PrintableArea();
    if (dialog.PrintReportChosen()) {
        try {
            PrintReport(*printer, MakeReportData(shown, area.width(), area.height()), dialog.ColourChosen());
        } catch (const PrintFailure& failure) {
            ReportPrintFailure(parent, failure);
            return;
        }
    }
    printer.reset();
    if (dialog.PrintInterpretationChosen())
        PrintInterpretationDocument(shown.interpretationLines, shown.notes.Name, shown.notes.IdNumber,
                                    shown.notes.Date, shown.notes.Examiner, parent);
}
} // namespace
