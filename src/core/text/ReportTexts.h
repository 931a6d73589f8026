#pragma once
// The fixed texts of the printed report: the legend, the settings, the factor table, the identification
// and the comments' headings, each placed by the page geometry.

#include <QString>

#include <array>

namespace Texts {

// The legend's names: the green sector's three lines, then Dieta, Bacterias, Susceptibilidad, Circunstancias.
extern const std::array<QString, 7> ReportLegendNames;
extern const QString ReportAreaCaption;  // "País/Area:"
extern const QString ReportGroupCaption; // "Grupo:"

// Each factor's caption in the printed table, one or two lines (an empty second line prints nothing).
struct ReportFactorCaption {
    QString first;
    QString second;
};
extern const std::array<ReportFactorCaption, 10> ReportFactorCaptions;

// "Nombre:", "Número de", "identificación:", "Fecha:", "Examinador:".
extern const std::array<QString, 5> ReportIdentificationCaptions;

extern const QString ReportCommentsHeading;             // "Comentarios"
extern const QString ReportCommentsContinuationHeading; // "Comentarios (continuación)"

// The notes' page counter, "Page %1/%2" as the design wrote it.
extern const QString CommentPageCounter;

} // namespace Texts
