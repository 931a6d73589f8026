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
// The printer the command has asked about, kept so that every document and the copy's paper come from
// one answer of the server.
class ChosenPrinter {
public:
    // Asks about `queue` unless it is the one asked about last; throws PrintFailure.
    PrintTarget& Open(const QString& queue) {
        if (!target || queue != name) {
            target.reset();
            target = OpenPrinter(queue);
            name = queue;
        }
        return *target;
    }
    PrintTarget* Opened() { return target.get(); }
    void Close() { target.reset(); }

private:
    std::unique_ptr<PrintTarget> target;
    QString name;
};

// The paper of the queue chosen now; A4 without a queue, or when the queue cannot be asked about.
PdfPageSetup CopyPage(TPrintDlg& dialog, ChosenPrinter& printer) {
    const QString queue = dialog.ChosenQueue();
    if (queue.isEmpty()) {
        // Without any queue listed, the default printer may still have been reached.
        if (PrintTarget* opened = printer.Opened()) return {opened->PageLayout(), opened->Resolution()};
        return A4Page();
    }
    if (!dialog.ChosenQueueProblem().isEmpty() && !dialog.ChosenQueueStopped()) return A4Page();
    try {
        const PrintTarget& target = printer.Open(queue);
        return {target.PageLayout(), target.Resolution()};
    } catch (const PrintFailure& failure) {
        dialog.MarkQueueUnavailable(queue, failure.Reason());
        return A4Page();
    }
}
// Asks about the preselected queue before the dialog opens; false when the user cancelled the question.
// Without any queue the default printer is asked about, to tell the user why there is none.
bool AskAboutFirstQueue(QWidget* parent, TPrintDlg& dialog, ChosenPrinter& printer) {
    if (dialog.Queues().isEmpty()) {
        try {
            printer.Open(QString());
        } catch (const PrintFailure& failure) {
            ReportPrintFailure(parent, failure); // a copy can still be saved
        }
        return true;
    }
    if (!dialog.ChosenQueueProblem().isEmpty()) return true;
    try {
        printer.Open(dialog.ChosenQueue());
    } catch (const PrintFailure& failure) {
        if (failure.ByUser()) {
            ReportPrintFailure(parent, failure);
            return false;
        }
        // A printer that cannot be asked about keeps the user neither from the others nor from a copy.
        dialog.MarkQueueUnavailable(dialog.ChosenQueue(), failure.Reason());
    }
    return true;
}

void PrintCommandSteps(QWidget* parent, const PrintCase& printCase) {
    // Every document of this command goes to the queue asked about here, on its paper.
    const PrinterSession session;
    TPrintDlg& dialog = Dialog();
    std::vector<Cups::QueueState> queues;
    try {
        queues = PrinterQueueStates();
    } catch (const PrintFailure& failure) {
        ReportPrintFailure(parent, failure);
        return;
    }
    dialog.SetQueueStates(queues);
    ChosenPrinter printer;
    if (!AskAboutFirstQueue(parent, dialog, printer)) return;
    // Taken now, so the report shows the case as it was when the button was pressed.
    const PrintCase shown = printCase;

    int answer = MessageBox::ExecModal(dialog);
    // A cancelled file dialog goes back to the print dialog, its choices as they were.
    while (answer == TPrintDlg::SavePdfResult) {
        const PdfChoice choice{dialog.PrintReportChosen(), dialog.PrintInterpretationChosen(),
                               dialog.ColourChosen()};
        if (SavePdfCommand(parent, shown, CopyPage(dialog, printer), choice) != SaveOutcome::Cancelled)
            return;
        answer = MessageBox::ExecModal(dialog);
    }
    if (answer != QDialog::Accepted) return;
    if (!dialog.ChosenQueue().isEmpty() && !dialog.ChosenQueueProblem().isEmpty()) {
        // "De acuerdo" is not offered then; should it come anyway, nothing is sent.
        const QString why = dialog.ChosenQueueStopped() ? Texts::PrintQueueStopped.arg(dialog.ChosenQueue())
                                                        : dialog.ChosenQueueProblem();
        ReportPrintFailure(parent, PrintFailure(why + QLatin1Char(' ') + Texts::PrintNothingPrinted));
        return;
    }
    if (dialog.ChosenQueue().isEmpty() && !printer.Opened()) return;

    PrinterSession::ChooseColour(dialog.ColourChosen());
    WaitCursor wait;
    PrintTarget* target = printer.Opened();
    if (!dialog.ChosenQueue().isEmpty()) {
        try {
            target = &printer.Open(dialog.ChosenQueue());
        } catch (const PrintFailure& failure) {
            ReportPrintFailure(parent, failure);
            return;
        }
    }
    const QSize area = target->PrintableArea();
    if (dialog.PrintReportChosen()) {
        try {
            PrintReport(*target, MakeReportData(shown, area.width(), area.height()), dialog.ColourChosen());
        } catch (const PrintFailure& failure) {
            ReportPrintFailure(parent, failure);
            return;
        }
    }
    printer.Close();
    if (dialog.PrintInterpretationChosen())
        PrintInterpretationDocument(shown.interpretationLines, shown.notes.Name, shown.notes.IdNumber,
                                    shown.notes.Date, shown.notes.Examiner, parent);
}
} // namespace

void RunPrintCommand(QWidget* parent, const PrintCase& printCase) {
    // Memory can run out deep inside Qt's drawing; the case must outlive that.
    try {
        PrintCommandSteps(parent, printCase);
    } catch (const std::bad_alloc&) {
        ReportPrintFailure(parent, PrintFailure(Texts::PrintNoMemory));
    }
}
