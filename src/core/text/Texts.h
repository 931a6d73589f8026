#pragma once
// Every fixed text the main window, its boxes and its hints show, in one place.
// Hint texts are stored as written, with "@" where a line breaks; HintManager turns them into lines on
// display.

#include <QString>
#include <QStringList>

#include <array>

namespace Texts {

extern const QString MainCaption; // " Velantro - Evaluación del riesgo de caries"

struct FactorRow {
    QString caption; // Label1..Label10
    QString captionHint;
    QString range;     // Label11..Label20: "0-3" or "0-2"
    QString rangeHint; // the scoring scale
};
extern const std::array<FactorRow, 10> Factors; // factor order 1..10

// Toolbar hints, in the order SpeedButton1, 4, 2, 3, 8, 5, 7 (left to right).
extern const std::array<QString, 7> ToolbarHints;

extern const QString AreaCaption; // Label22 "País/Area"
extern const QString AreaHint;
extern const QString GroupCaption; // Label21 "Grupo"
extern const QString GroupHint;
extern const std::array<QString, 4> SettingItems; // " Riesgo estandard", " Bajo riesgo ", " Alto Riesgo", ""

struct LegendEntry {
    QString caption;
    QString entryHint;  // "Green" / "Yellow" for the two keys that show the help notes
    QString swatchHint; // English, stored but never displayed; empty for green and yellow
};
extern const std::array<LegendEntry, 5> Legend; // green, blue, red, light blue, yellow

extern const QStringList GreenNoteLines;  // green help note, eight lines (the last empty)
extern const QStringList YellowNoteLines; // yellow help note, four lines

extern const std::array<QString, 5> Placeholder; // Label28..Label32

extern const std::array<QString, 4>
    IdentCaptions; // "Nombre", "Número de identificación", "Fecha", "Examinador"
extern const QString IdentHint;

extern const QString OkCaption;     // "De acuerdo"
extern const QString CancelCaption; // "Cancelar"

extern const QString HelpCaption;   // " Ayuda "
extern const QStringList HelpLines; // 32 lines

extern const QString AboutCaption;    // " Sobre el Velantro"
extern const QString AboutProduct;    // "Velantro "
extern const QString AboutVersion;    // "Versión 2.01  70402spa"
extern const QString AboutResolution; // "Resolución de pantalla 1024*768"
extern const std::array<QString, 3> AboutDescription;
extern const QStringList AboutCredits; // ours: credit and contact lines naming this project only

extern const QString NotNumerical; // "Not a numerical value"
extern const QString OutOfRange;   // "Value out of range"

// Printing: why nothing or one document did not print, and the progress window.
extern const QString PrintNothingPrinted;     // the check before the options dialog failed
extern const QString PrintDocumentNotPrinted; // %1: the document's title
extern const QString PrintServiceNotRunning;
extern const QString PrintNoDefaultPrinter;
extern const QString PrintPrinterRemoved; // %1: the queue
extern const QString PrintQueueStopped;   // %1: the queue
extern const QString PrintJobRefused;     // %1: the queue
extern const QString PrintNoAnswer;
extern const QString PrintCancelled;
extern const QString PrintJobCancelled;  // a job the server had made is gone
extern const QString PrintMayStillPrint; // a job was made but its cancel was not confirmed
extern const QString PrintDocumentIncomplete;
extern const QString PrintCheckingPrinter;
extern const QString PrintSending; // %1: the document's title, %2: the queue
extern const QString PrintCancelling;

// Print dialog: the printer drop-down's queues that cannot print now, and the drop-down without any.
extern const QString PrintQueueStoppedItem;     // %1: the queue; a stopped queue in the list
extern const QString PrintQueueUnavailableItem; // %1: the queue; one the print server could not describe
extern const QString PrintNoQueue;              // the drop-down when there is no queue at all

// Print hand-over: a document or job whose fate the server did not confirm.
extern const QString PrintMayNotHavePrinted; // %1: the document's title
extern const QString PrintUnsettledJob;      // goes with PrintMayNotHavePrinted
extern const QString PrintJobMayExist;       // the server may have made a job that could not be found
extern const QString PrintConnectionLost;    // cut while the server handled the job

// Screen readers and keyboard commands.
extern const QString EmptyScore;      // what a reader says for a blank factor box
extern const QString CommentsCaption; // the notes dialog's comments, which carry no caption on screen

// Printing under the system's limits: no thread or memory to be had.
extern const QString PrintNoResources; // no thread or memory for the conversation with the server
extern const QString PrintNoMemory;    // no memory to draw a document

// Printer queues: why a queue does not print now, as the print dialog lists it.
extern const QString PrintQueueIsStopped;   // disabled or paused
extern const QString PrintQueueRefusesJobs; // not accepting jobs
extern const QString PrintQueueReason;      // %1: the reason the print server was given

// After a share wherever one is shown or printed: " %".
extern const QString PercentSuffix;

extern const QString ProgramName; // "Velantro", as the splash picture writes it

} // namespace Texts
