#pragma once
// The print command as the main window's Print button runs it.
#include "core/case/PatientCase.h"
#include "core/report/PrintChoices.h"
#include "core/report/PrintFailure.h"

#include <QString>
#include <QStringList>

#include <array>

class QWidget;

// Lists the queues, asks for the options and prints the chosen documents on the chosen queue, the
// interpretation as a document of its own after the report has ended. Any failure is reported in a message
// box; after a failed report the interpretation is not printed. Nothing of the case changes.
// A stopped queue, or one that cannot be asked about, is marked in the dialog and cannot be printed on;
// the others and the copy remain. "Guardar PDF…" saves the chosen documents instead, with the same lines
// as on paper and on the chosen queue's paper; cancelling its file dialog returns to the print dialog.
// Without any printer the dialog still opens, for saving only. Printing is opened on the first use; while it
// cannot be, a message says why and the next Print tries again.
void runPrintCommand(QWidget* parent, const PatientCase& patientCase);

// Prints on the default printer (or the test factory). A failure is reported in a message box and the
// result is false, also when printing cannot be opened.
bool printInterpretationDocument(const QStringList& lines, const QString& name, const QString& idNumber,
                                 const QString& date, const QString& examiner, QWidget* parent = nullptr);

// From now on every conversation with the print server shows the hourglass and the progress window; opens
// printing, and throws PrintFailure when it cannot be opened.
void showPrintProgress();

// The message box every printing failure goes to.
void reportPrintFailure(QWidget* parent, const PrintFailure& failure);

enum class SaveOutcome { Saved, Failed, Cancelled };

// Asks for the file and saves it on the given page; a failure is reported in a message box.
// Cancelled: the user cancelled the file dialog, and nothing was written.
SaveOutcome savePdfCommand(QWidget* parent, const PatientCase& patientCase, const PdfPageSetup& page,
                           const PdfChoice& choice);
