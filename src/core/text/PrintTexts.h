#pragma once
// The fixed texts of the printed documents, the copy and the print command's windows and messages.
#include <QString>

namespace Texts {

// Window and message titles.
extern const QString SavePdfBoxTitle; // " Guardar PDF"
extern const QString PdfFileFilter;   // "Documentos PDF (*.pdf)"

// The documents: headings, labels and the titles their jobs and the copy carry.
extern const QString ReportTitle;            // "Velantro": the report's heading and its job's title
extern const QString PatientNameLabel;       // "Nombre: "
extern const QString PatientIdNumberLabel;   // "Número de identificación: "
extern const QString PatientPartsSeparator;  // between name and number on one line of a continuation page
extern const QString InterpretationTitle;    // the interpretation's heading
extern const QString InterpretationJobTitle; // "Velantro - Interpretación"
extern const QString PrintCreator;           // "Velantro": the creator of a printed document
extern const QString PdfCreator;             // "Velantro " and the version
extern const QString PdfTitle;               // the copy's title without a patient name
extern const QString PdfTitleWithName;       // %1: the patient's name
extern const QString PdfDefaultBaseName;     // the copy's file name without name and date

// Why a document could not be drawn or written.
extern const QString PrintPageOutOfRange;
extern const QString PrintNoNewPage;
extern const QString PrintNoDocumentStart;
extern const QString PrintDocumentNotWritten;
extern const QString PdfNotPrepared;
extern const QString PdfNotSaved;      // %1: the file, %2: why
extern const QString PdfFolderMissing; // %1: the folder
extern const QString PdfNameTooLong;
extern const QString PdfFolderNotWritable; // %1: the folder
extern const QString PdfDiskFull;
extern const QString PdfSystemError; // %1: the system's own words

// Why printing could not be opened; the case stays as it is.
extern const QString PrintModuleMissing;      // %1: where it was looked for
extern const QString PrintModuleUnloadable;   // %1: the file, %2: the loader's reason
extern const QString PrintModuleOtherVersion; // %1: the file, %2: its version, %3: the one wanted
extern const QString PrintModuleIncomplete;   // %1: the file, %2: the loader's reason

} // namespace Texts
