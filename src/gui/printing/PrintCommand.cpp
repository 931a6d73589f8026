#include "gui/printing/PrintCommand.h"

#include "core/text/DialogTexts.h"
#include "core/text/PrintTexts.h"
#include "core/text/Texts.h"
#include "gui/desktop/FileDialog.h"
#include "gui/desktop/MessageBox.h"
#include "gui/desktop/WaitCursor.h"
#include "gui/dialogs/PrintOptionsDialog.h"
#include "gui/dialogs/PrintProgressDialog.h"
#include "gui/printing/PrintModule.h"

#include <QApplication>

#include <new>

void showPrintProgress() {
    PrintModule::service().setConversationWatcher(&printProgressWindows());
}

bool printInterpretationDocument(const QStringList& lines, const QString& name, const QString& idNumber,
                                 const QString& date, const QString& examiner, QWidget* parent) {
    try {
        showPrintProgress();
        PrintModule::service().printInterpretation(lines, name, idNumber, date, examiner);
        return true;
    } catch (const PrintFailure& failure) {
        reportPrintFailure(parent, failure);
        return false;
    }
}

void reportPrintFailure(QWidget* parent, const PrintFailure& failure) {
    // The message must not wear the hourglass of the print command that is being stopped.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    MessageBox::show(parent, failure.message(), Texts::PrintCaption, MessageBox::Icon::Stop);
    QApplication::restoreOverrideCursor();
}
SaveOutcome savePdfCommand(QWidget* parent, const PatientCase& patientCase, const PdfPageSetup& page,
                           const PdfChoice& choice) {
    PrintService* printing = nullptr;
    try {
        printing = &PrintModule::service();
    } catch (const PrintFailure& failure) {
        reportPrintFailure(parent, failure);
        return SaveOutcome::Failed;
    }
    const QString path =
        FileDialog::saveFileName(parent, Texts::SavePdfBoxTitle,
                                 printing->proposedPdfPath(patientCase.notes.name, patientCase.notes.date),
                                 Texts::PdfFileFilter, QStringLiteral("pdf"));
    if (path.isEmpty()) return SaveOutcome::Cancelled;
    try {
        const WaitCursor wait;
        printing->savePdf(path, page, patientCase, choice);
        return SaveOutcome::Saved;
    } catch (const PrintFailure& failure) {
        MessageBox::show(parent, failure.message(), Texts::SavePdfBoxTitle, MessageBox::Icon::Stop);
        return SaveOutcome::Failed;
    }
}

namespace {
PrintOptionsDialog& optionsDialog() {
    if (!PrintDlg) PrintDlg = new PrintOptionsDialog;
    return *PrintDlg;
}
} // namespace

namespace {
// The printer the command has asked about, kept so that every document and the copy's paper come from
// one answer of the server.
class ChosenPrinter {
public:
    explicit ChosenPrinter(PrintService& printing)
        : m_printing(printing) {}
    // Asks about `queue` unless it is the one asked about last; throws PrintFailure.
    PrintService::Printer& open(const QString& queue) {
        if (!m_target || queue != m_name) {
            m_target.reset();
            m_target = m_printing.openPrinter(queue);
            m_name = queue;
        }
        return *m_target;
    }
    PrintService::Printer* opened() { return m_target.get(); }
    void close() { m_target.reset(); }
    PdfPageSetup a4Page() const { return m_printing.a4Page(); }

private:
    PrintService& m_printing;
    std::unique_ptr<PrintService::Printer> m_target;
    QString m_name;
};

// The paper of the queue chosen now; A4 without a queue, or when the queue cannot be asked about.
PdfPageSetup copyPage(PrintOptionsDialog& dialog, ChosenPrinter& printer) {
    const QString queue = dialog.chosenQueue();
    if (queue.isEmpty()) {
        // Without any queue listed, the default printer may still have been reached.
        if (const PrintService::Printer* opened = printer.opened()) return opened->page();
        return printer.a4Page();
    }
    if (!dialog.chosenQueueProblem().isEmpty() && !dialog.chosenQueueStopped()) return printer.a4Page();
    try {
        return printer.open(queue).page();
    } catch (const PrintFailure& failure) {
        dialog.markQueueUnavailable(queue, failure.reason());
        return printer.a4Page();
    }
}
// Asks about the preselected queue before the dialog opens; false when the user cancelled the question.
// Without any queue the default printer is asked about, to tell the user why there is none.
bool askAboutFirstQueue(QWidget* parent, PrintOptionsDialog& dialog, ChosenPrinter& printer) {
    if (dialog.queues().isEmpty()) {
        try {
            printer.open(QString());
        } catch (const PrintFailure& failure) {
            reportPrintFailure(parent, failure); // a copy can still be saved
        }
        return true;
    }
    if (!dialog.chosenQueueProblem().isEmpty()) return true;
    try {
        printer.open(dialog.chosenQueue());
    } catch (const PrintFailure& failure) {
        if (failure.byUser()) {
            reportPrintFailure(parent, failure);
            return false;
        }
        // A printer that cannot be asked about keeps the user neither from the others nor from a copy.
        dialog.markQueueUnavailable(dialog.chosenQueue(), failure.reason());
    }
    return true;
}

void printCommandSteps(QWidget* parent, PrintService& printing, const PatientCase& patientCase) {
    // Every document of this command goes to the queue asked about here, on its paper.
    const std::unique_ptr<PrintService::Command> command = printing.beginCommand();
    PrintOptionsDialog& dialog = optionsDialog();
    std::vector<Cups::QueueState> queues;
    try {
        queues = printing.queueStates();
    } catch (const PrintFailure& failure) {
        reportPrintFailure(parent, failure);
        return;
    }
    dialog.setQueueStates(queues);
    ChosenPrinter printer(printing);
    if (!askAboutFirstQueue(parent, dialog, printer)) return;
    // Taken now, so the report shows the case as it was when the button was pressed.
    const PatientCase shown = patientCase;

    int answer = MessageBox::execModal(dialog);
    // A cancelled file dialog goes back to the print dialog, its choices as they were.
    while (answer == PrintOptionsDialog::SavePdfResult) {
        const PdfChoice choice{dialog.printReportChosen(), dialog.printInterpretationChosen(),
                               dialog.colourChosen()};
        if (savePdfCommand(parent, shown, copyPage(dialog, printer), choice) != SaveOutcome::Cancelled)
            return;
        answer = MessageBox::execModal(dialog);
    }
    if (answer != QDialog::Accepted) return;
    if (!dialog.chosenQueue().isEmpty() && !dialog.chosenQueueProblem().isEmpty()) {
        // "De acuerdo" is not offered then; should it come anyway, nothing is sent.
        const QString why = dialog.chosenQueueStopped() ? Texts::PrintQueueStopped.arg(dialog.chosenQueue())
                                                        : dialog.chosenQueueProblem();
        reportPrintFailure(parent, PrintFailure(why + QLatin1Char(' ') + Texts::PrintNothingPrinted));
        return;
    }
    if (dialog.chosenQueue().isEmpty() && !printer.opened()) return;

    command->chooseColour(dialog.colourChosen());
    WaitCursor wait;
    PrintService::Printer* target = printer.opened();
    if (!dialog.chosenQueue().isEmpty()) {
        try {
            target = &printer.open(dialog.chosenQueue());
        } catch (const PrintFailure& failure) {
            reportPrintFailure(parent, failure);
            return;
        }
    }
    if (dialog.printReportChosen()) {
        try {
            target->printReport(shown, dialog.colourChosen());
        } catch (const PrintFailure& failure) {
            reportPrintFailure(parent, failure);
            return;
        }
    }
    printer.close();
    if (dialog.printInterpretationChosen())
        printInterpretationDocument(shown.interpretationLines, shown.notes.name, shown.notes.idNumber,
                                    shown.notes.date, shown.notes.examiner, parent);
}
} // namespace

void runPrintCommand(QWidget* parent, const PatientCase& patientCase) {
    // Memory can run out deep inside Qt's drawing; the case must outlive that.
    try {
        showPrintProgress();
        printCommandSteps(parent, PrintModule::service(), patientCase);
    } catch (const PrintFailure& failure) {
        reportPrintFailure(parent, failure); // printing could not be opened
    } catch (const std::bad_alloc&) {
        reportPrintFailure(parent, PrintFailure(Texts::PrintNoMemory));
    }
}
