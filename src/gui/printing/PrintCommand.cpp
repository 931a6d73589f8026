#include "gui/printing/PrintCommand.h"

#include "core/text/Texts.h"
#include "gui/desktop/FileDialog.h"
#include "gui/desktop/MessageBox.h"
#include "gui/dialogs/PrintOptionsDialog.h"
#include "print/InterpretationPage.h"
#include "print/PdfExport.h"
#include "print/PrintProgress.h"
#include "print/PrinterList.h"

#include <QApplication>

#include <new>

namespace {
const QString BoxTitle = QStringLiteral(" Guardar PDF");
} // namespace

bool PrintInterpretationDocument(const QStringList& lines, const QString& name, const QString& idNumber,
                                 const QString& date, const QString& examiner, QWidget* parent) {
    try {
        const std::unique_ptr<PrintTarget> target = OpenPrinter();
        PrintInterpretationOn(*target, lines, name, idNumber, date, examiner);
        return true;
    } catch (const PrintFailure& failure) {
        ReportPrintFailure(parent, failure);
        return false;
    }
}

void ReportPrintFailure(QWidget* parent, const PrintFailure& failure) {
    // The message must not wear the hourglass of the print command that is being stopped.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    MessageBox::Show(parent, failure.Message(), QStringLiteral(" Imprimir"), MessageBox::Icon::Stop);
    QApplication::restoreOverrideCursor();
}
SaveOutcome SavePdfCommand(QWidget* parent, const PatientCase& patientCase, const PdfPageSetup& page,
                           const PdfChoice& choice) {
    const QString path = FileDialog::SaveFileName(
        parent, BoxTitle, ProposedPdfPath(patientCase.notes.Name, patientCase.notes.Date),
        QStringLiteral("Documentos PDF (*.pdf)"), QStringLiteral("pdf"));
    if (path.isEmpty()) return SaveOutcome::Cancelled;
    try {
        const WaitCursor wait;
        SavePdf(path, page, patientCase, choice);
        return SaveOutcome::Saved;
    } catch (const PrintFailure& failure) {
        MessageBox::Show(parent, failure.Message(), BoxTitle, MessageBox::Icon::Stop);
        return SaveOutcome::Failed;
    }
}

namespace {
PrintOptionsDialog& Dialog() {
    if (!PrintDlg) PrintDlg = new PrintOptionsDialog;
    return *PrintDlg;
}
} // namespace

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
PdfPageSetup CopyPage(PrintOptionsDialog& dialog, ChosenPrinter& printer) {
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
bool AskAboutFirstQueue(QWidget* parent, PrintOptionsDialog& dialog, ChosenPrinter& printer) {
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

void PrintCommandSteps(QWidget* parent, const PatientCase& patientCase) {
    // Every document of this command goes to the queue asked about here, on its paper.
    const PrinterSession session;
    PrintOptionsDialog& dialog = Dialog();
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
    const PatientCase shown = patientCase;

    int answer = MessageBox::ExecModal(dialog);
    // A cancelled file dialog goes back to the print dialog, its choices as they were.
    while (answer == PrintOptionsDialog::SavePdfResult) {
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

void RunPrintCommand(QWidget* parent, const PatientCase& patientCase) {
    // Memory can run out deep inside Qt's drawing; the case must outlive that.
    try {
        PrintCommandSteps(parent, patientCase);
    } catch (const std::bad_alloc&) {
        ReportPrintFailure(parent, PrintFailure(Texts::PrintNoMemory));
    }
}
