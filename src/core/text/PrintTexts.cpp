/*
 * Holds the wording of the printed report, the interpretation and the PDF copy, together with the
 * reasons given when one of them cannot be made. Texts with %1 to %3 are patterns to be filled
 * with arg() before they are shown. The header has to be included here: its extern declarations
 * give these const objects external linkage, and without them they would be private to this file.
 */
#include "core/text/PrintTexts.h"

#include "core/text/Version.h"

// Shown or printed character for character, as the clinic knows them.

namespace Texts {

const QString SavePdfBoxTitle = QStringLiteral(" Guardar PDF");
const QString PdfFileFilter = QStringLiteral("Documentos PDF (*.pdf)");

const QString ReportTitle = QStringLiteral("Velantro");
const QString PatientNameLabel = QStringLiteral("Nombre: ");
const QString PatientIdNumberLabel = QStringLiteral("Número de identificación: ");
const QString PatientPartsSeparator = QStringLiteral("     ");
const QString InterpretationTitle = QStringLiteral("Interpretación preliminar y medidas propuestas");
const QString InterpretationJobTitle = QStringLiteral("Velantro - Interpretación");
const QString PrintCreator = QStringLiteral("Velantro");
// The two literals are joined at compile time, so VELANTRO_VERSION has to be a string literal; a
// number or a QString would not compile here.
const QString PdfCreator = QStringLiteral("Velantro " VELANTRO_VERSION);
const QString PdfTitle = QStringLiteral("Velantro");
const QString PdfTitleWithName = QStringLiteral("Velantro - %1");
const QString PdfDefaultBaseName = QStringLiteral("Velantro");

// Already ends by saying that nothing was printed, so PrintNothingPrinted beside it would say so
// twice.
const QString PrintPageOutOfRange = QStringLiteral(
    "La página no cabe en el área de impresión de esta impresora: una posición queda fuera del "
    "margen de -32768 a 32767 puntos. No se ha impreso nada.");
const QString PrintNoNewPage = QStringLiteral("La impresora no ha podido empezar una página nueva.");
const QString PrintNoDocumentStart = QStringLiteral("No se ha podido empezar el documento en la impresora.");
const QString PrintDocumentNotWritten = QStringLiteral("No se ha podido escribir el documento de impresión.");
const QString PdfNotPrepared = QStringLiteral("No se ha podido preparar el PDF.");
// %2 takes a finished sentence such as a filled PdfFolderMissing. Pass both values in one arg()
// call: with chained calls, a "%2" inside the file name would be replaced as well.
const QString PdfNotSaved =
    QStringLiteral("No se ha podido guardar el PDF \"%1\".\n\n%2\n\nNo se ha cambiado "
                   "nada. Elija otra carpeta u otro nombre y vuelva a intentarlo.");
const QString PdfFolderMissing = QStringLiteral("La carpeta \"%1\" no existe.");
const QString PdfNameTooLong = QStringLiteral("El nombre del archivo es demasiado largo.");
const QString PdfFolderNotWritable = QStringLiteral("No se puede escribir en la carpeta \"%1\".");
const QString PdfDiskFull = QStringLiteral("No queda espacio suficiente en el disco.");
const QString PdfSystemError = QStringLiteral("Error del sistema: %1");

const QString PrintModuleMissing = QStringLiteral("No se puede imprimir: falta el módulo de impresión (%1).");
const QString PrintModuleUnloadable =
    QStringLiteral("No se puede imprimir: el módulo de impresión %1 no se puede cargar (%2).");
const QString PrintModuleOtherVersion =
    QStringLiteral("No se puede imprimir: el módulo de impresión %1 es de otra versión (%2 en lugar de %3).");
const QString PrintModuleIncomplete =
    QStringLiteral("No se puede imprimir: el módulo de impresión %1 está incompleto (%2).");

} // namespace Texts
