#include "core/text/DialogTexts.h"

// Shown or spoken character for character: the leading spaces and the one store caption that is its
// window's name are part of the texts.

namespace Texts {

const std::array<QString, 5> AdviceStoreCaptions = {
    QStringLiteral("Chance 0020"), QStringLiteral("Dlg2040"), QStringLiteral("Chance 4060"),
    QStringLiteral("Chance 6080"), QStringLiteral("Chance 80100")};

const QString InterpretationCaption = QStringLiteral(" Interpretación preliminar y medidas propuestas");

const QString NotesCaption = QStringLiteral(" Notas");
const QString NotesFirstCounter = QStringLiteral("Página 1/1");

const QString PrintCaption = QStringLiteral(" Imprimir");
const QString PrintOptionsCaption = QStringLiteral("Opciones de impresión");
const QString PrintReportChoice = QStringLiteral("  Velantro y Comentarios");
const QString PrintInterpretationChoice = QStringLiteral("  Interpretación preliminar y medidas propuestas");
const QString PrintBlackAndWhiteChoice = QStringLiteral(" Blanco y Negro");
const QString PrintColourChoice = QStringLiteral(" Color");
const QString PrintSavePdfCaption = QStringLiteral("Guardar PDF…");
const QString PrintPrinterCaption = QStringLiteral("Impresora:");

const QString SpinUpName = QStringLiteral("Arriba");
const QString SpinDownName = QStringLiteral("Abajo");

} // namespace Texts
