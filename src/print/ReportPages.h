#pragma once
// The report document: title, legend, settings, pie, factor table, identification and comments.
#include "core/case/PatientCase.h"
#include "core/report/PageGeometry.h"
#include "core/report/ReportData.h"
#include "print/PrintCanvas.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// The percent texts as printed: each share rounded on its own, the green one floored like its wedge.
std::array<QString, 5> PercentTexts(const std::array<double, 5>& shares);

// The page routines share one canvas; font, pen and brush carry over from one to the next.
class ReportPages {
public:
    ReportPages(const ReportData& data, bool colour, PrintCanvas& canvas);

    void PrintTitle();
    void PrintLegend();
    void PrintSettings();
    void PrintChartAndTable();
    void PrintPie();
    void PrintPieLabels();
    void PrintFactorTable();
    void PrintIdentification();
    void PrintComments();

private:
    PageGeometry::Scales Scales() const { return {data.XScale, data.YScale}; }
    void Line(const PageGeometry::Line& line);
    // Everything page 1 holds near the identification block: title, captions, settings, pie, labels,
    // legend and factor table.
    std::vector<PageGeometry::Box> TakenAroundIdentification();
    // The name and number, so that a loose continuation page can be matched to its patient.
    void PrintPatientOnContinuation(const PageGeometry::CommentPage& page);

    const ReportData& data;
    bool colour;
    PrintCanvas& canvas;
    std::optional<PageGeometry::PieGeometry> pie;
};

// "Nombre: …" and "Número de identificación: …", leaving out an empty field.
QStringList PatientParts(const QString& name, const QString& idNumber);

// The identification fields at their places, each wrapped inside the room the taken boxes leave to the
// right edge; a field that needs more lines pushes the later ones down by those lines. Uses the canvas's
// current font.
std::vector<PageGeometry::PlacedText> FlowFields(PrintCanvas& canvas,
                                                 const std::array<const QString*, 4>& fields,
                                                 const std::array<PageGeometry::Point, 4>& places,
                                                 std::int64_t right,
                                                 const std::vector<PageGeometry::Box>& taken);

// Draws the whole report on an open document.
void DrawReport(PrintCanvas& canvas, const ReportData& data, bool colour);
// Prints the report as one document on the target; throws PrintFailure, and then nothing is printed.
void PrintReport(PrintTarget& target, const ReportData& data, bool colour);

// Everything the report shows, for a printable area of the given size.
ReportData MakeReportData(const PatientCase& patientCase, int printableWidth, int printableHeight);
