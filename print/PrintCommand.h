#pragma once
// The print command as the main window's Print button runs it.
#include "PatientNotes.h"
#include "ReportPages.h"

#include <QString>
#include <QStringList>

#include <array>

class QWidget;

// What the main window hands over: the case exactly as shown, and the interpretation brought up to date
// for it.
struct PrintCase {
    std::array<QString, 10> factorTexts; // one character each, " " for a blank factor
    QString areaText;                    // as ComboBox2 shows it
    QString groupText;                   // as ComboBox1 shows it
    std::array<double, 5> shares{};      // green, blue, red, light blue, yellow, unrounded
    TPatientNotes notes;
    // As the interpretation window shows them, a wrapped line as its pieces: one printed line each.
    QStringList interpretationLines;
};

// Everything the report shows, for a printable area of the given size.
ReportData MakeReportData(const PrintCase& printCase, int printableWidth, int printableHeight);

// Lists the queues, asks for the options and prints the chosen documents on the chosen queue, the
// interpretation as a document of its own after the report has ended. Any failure is reported in a message
// box; after a failed report the interpretation is not printed. Nothing of the case changes.
// A stopped queue, or one that cannot be asked about, is marked in the dialog and cannot be printed on;
// the others and the copy remain. "Guardar PDF…" saves the chosen documents instead, with the same lines
// as on paper and on the chosen queue's paper; cancelling its file dialog returns to the print dialog.
// Without any printer the dialog still opens, for saving only.
void RunPrintCommand(QWidget* parent, const PrintCase& printCase);
