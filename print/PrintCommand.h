#pragma once
// The print command as the main window's Print button runs it.
#include "PatientNotes.h"
#include "ReportPages.h"

#include <QString>

#include <array>
#include <functional>

class QWidget;

// What the main window hands over: the case exactly as shown.
struct PrintCase {
    std::array<QString, 10> factorTexts; // one character each, " " for a blank factor
    QString areaText;                    // as ComboBox2 shows it
    QString groupText;                   // as ComboBox1 shows it
    std::array<double, 5> shares{};      // green, blue, red, light blue, yellow, unrounded
    TPatientNotes notes;
};

// Everything the report shows, for a printable area of the given size.
ReportData MakeReportData(const PrintCase& printCase, int printableWidth, int printableHeight);

// Checks the default printer, calls `prepareInterpretation` (which reassembles the interpretation text),
// asks for the options and prints the chosen documents; `printInterpretation` prints the second document
// and reports its own failure (PrintInterpretationDocument does). A failure of the report is reported in
// a message box and the interpretation is then not printed; nothing of the case changes.
// "Guardar PDF…" saves the chosen documents instead, the interpretation from `interpretationLines`.
// Without any printer the dialog still opens, for saving only.
void RunPrintCommand(QWidget* parent, const PrintCase& printCase,
                     const std::function<void()>& prepareInterpretation,
                     const std::function<void(const TPatientNotes&)>& printInterpretation,
                     const std::function<QStringList()>& interpretationLines = {});
