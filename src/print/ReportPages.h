#pragma once
// The report document: title, legend, settings, pie, factor table, identification and comments.
#include "core/case/PatientCase.h"
#include "core/report/PageGeometry.h"
#include "print/PrintCanvas.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// The percent texts as printed: each share rounded on its own, the green one floored like its wedge.
std::array<QString, 5> percentTexts(const std::array<double, 5>& shares);

// The page routines share one canvas; font, pen and brush carry over from one to the next.
class ReportPages {
public:
    ReportPages(const PatientCase& patientCase, const PageGeometry::Scales& scales, bool colour,
                PrintCanvas& canvas);

    void printTitle();
    void printLegend();
    void printSettings();
    void printChartAndTable();
    void printPie();
    void printPieLabels();
    void printFactorTable();
    void printIdentification();
    void printComments();

private:
    const PageGeometry::Scales& scales() const { return m_scales; }
    // "12 %": a percent text as the legend and the pie labels print it.
    QString percentLabel(std::size_t sector) const;
    void line(const PageGeometry::Line& line);
    // Everything page 1 holds near the identification block: title, captions, settings, pie, labels,
    // legend and factor table.
    std::vector<PageGeometry::Box> takenAroundIdentification();
    // The name and number, so that a loose continuation page can be matched to its patient.
    void printPatientOnContinuation(const PageGeometry::CommentPage& page);

    const PatientCase& m_case;
    PageGeometry::Scales m_scales;
    std::array<QString, 5> m_percentTexts;
    bool m_colour;
    PrintCanvas& m_canvas;
    std::optional<PageGeometry::PieGeometry> m_pie;
};

// "Nombre: …" and "Número de identificación: …", leaving out an empty field.
QStringList patientParts(const QString& name, const QString& idNumber);

// The identification fields at their places, each wrapped inside the room the taken boxes leave to the
// right edge; a field that needs more lines pushes the later ones down by those lines. Uses the canvas's
// current font.
std::vector<PageGeometry::PlacedText> flowFields(PrintCanvas& canvas,
                                                 const std::array<const QString*, 4>& fields,
                                                 const std::array<PageGeometry::Point, 4>& places,
                                                 std::int64_t right,
                                                 const std::vector<PageGeometry::Box>& taken);

// Draws the whole report on an open document whose printable area gives the scales.
void drawReport(PrintCanvas& canvas, const PatientCase& patientCase, const PageGeometry::Scales& scales,
                bool colour);
// Prints the report as one document on the target, laid out on its printable area; throws PrintFailure,
// and then nothing is printed.
void printReport(PrintTarget& target, const PatientCase& patientCase, bool colour);
