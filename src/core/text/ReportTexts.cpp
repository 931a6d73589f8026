/*
 * Holds the report's captions already cut into printed lines, so an array entry is a line and not
 * always a whole name.
 */
#include "core/text/ReportTexts.h"

namespace Texts {

// Entries 0 to 2 together spell the first caption of Legend; the other sectors take one entry
// each.
const std::array<QString, 7> ReportLegendNames{
    QStringLiteral("Posibilidad actual"), QStringLiteral("de evitar nuevas"),
    QStringLiteral("lesiones"),           QStringLiteral("Dieta"),
    QStringLiteral("Bacterias"),          QStringLiteral("Susceptibilidad"),
    QStringLiteral("Circunstancias")};
const QString ReportAreaCaption = QStringLiteral("País/Area:");
const QString ReportGroupCaption = QStringLiteral("Grupo:");

// Same order as Factors; the two parts joined by a space give the caption there.
const std::array<ReportFactorCaption, 10> ReportFactorCaptions{{
    {QStringLiteral("Experiencia de"), QStringLiteral("caries")},
    {QStringLiteral("Enfermedades"), QStringLiteral("relacionadas")},
    {QStringLiteral("Dieta, contenido"), {}},
    {QStringLiteral("Dieta, frecuencia"), {}},
    {QStringLiteral("Acúmulo de placa"), {}},
    {QStringLiteral("Estreptococos"), QStringLiteral("mutans")},
    {QStringLiteral("Uso de flúor"), {}},
    {QStringLiteral("Secreción de"), QStringLiteral("saliva")},
    {QStringLiteral("Capacidad"), QStringLiteral("tamponadora")},
    {QStringLiteral("Dictamen Clínico"), {}},
}};

// Entries 1 and 2 form one caption, so "Fecha:" is 3 here but "Fecha" is 2 in IdentCaptions.
const std::array<QString, 5> ReportIdentificationCaptions{
    QStringLiteral("Nombre:"), QStringLiteral("Número de"), QStringLiteral("identificación:"),
    QStringLiteral("Fecha:"), QStringLiteral("Examinador:")};

const QString ReportCommentsHeading = QStringLiteral("Comentarios");
const QString ReportCommentsContinuationHeading = QStringLiteral("Comentarios (continuación)");

// Page 2 of 3 becomes "Page 2/3".
const QString CommentPageCounter = QStringLiteral("Page %1/%2");

} // namespace Texts
