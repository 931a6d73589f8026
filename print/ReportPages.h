#pragma once
// The report document: title, legend, settings, pie, factor table, identification and comments.
#include "PageGeometry.h"
#include "PrintCanvas.h"
#include "ReportData.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The percent texts as printed: each share rounded on its own, the green one floored like its wedge.
std::array<QString, 5> PercentTexts(const std::array<double, 5>& shares);

// The page routines share one canvas; font, pen and brush carry over from one to the next.
class TReportPages {
public:
    TReportPages(const ReportData& data, bool colour, PrintCanvas& canvas);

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

    const ReportData& data;
    bool colour;
    PrintCanvas& canvas;
    std::optional<PageGeometry::PieGeometry> pie;
};

// Draws the whole report on an open document.
void DrawReport(PrintCanvas& canvas, const ReportData& data, bool colour);
// Prints the report as one document on the target; throws PrintFailure, and then nothing is printed.
void PrintReport(PrintTarget& target, const ReportData& data, bool colour);
