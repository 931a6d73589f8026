#pragma once
// Keeping a copy: the chosen documents of the print dialog saved as one PDF file, drawn by the same page
// routines as the printed ones, and written so that a failure leaves no partial file behind.
#include "core/report/PrintChoices.h"
#include "print/ReportPages.h"

#include <QPageLayout>
#include <QString>
#include <QStringList>

// A4 with a small border, as an office printer leaves it.
PdfPageSetup a4Page();

// The proposed file name: the patient's name and the date, with what cannot stand in a file name
// replaced; "Velantro.pdf" when both are empty.
QString pdfFileName(const QString& name, const QString& date);
// The proposed name in the user's documents folder, else in the home folder; without an existing home
// folder the name alone, so the file dialog starts where it starts by itself.
QString proposedPdfPath(const QString& name, const QString& date);

// Writes the file, replacing an existing one only once the new one is complete; throws PrintFailure
// carrying the message for the user, and then the target is as it was.
void savePdf(const QString& path, const PdfPageSetup& page, const PatientCase& patientCase,
             const PdfChoice& choice);
