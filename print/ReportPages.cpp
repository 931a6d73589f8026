/*
 * Draws the report on a PrintCanvas, with places from PageGeometry and texts from ReportData.
 * PrintReport opens the document, DrawReport runs the page routines in order, and each routine
 * that writes text sets its font first, because canvas state carries over. The pie geometry is the
 * one result the routines share.
 */
#include "ReportPages.h"

#include <cmath>

namespace G = PageGeometry;

std::array<QString, 5> PercentTexts(const std::array<double, 5>& shares) {
    std::array<QString, 5> texts;
    for (std::size_t i = 0; i < 5; ++i) {
        // The floor is tested on the unrounded share and changes only the text, so the five
        // printed percentages need not add up to 100.
        const double share = i == G::Green && shares[i] < G::GreenFloor ? G::GreenFloor : shares[i];
        texts[i] = QString::number(G::N(share));
    }
    return texts;
}

// Data and canvas are kept as references, so both must outlive this object.
TReportPages::TReportPages(const ReportData& d, bool inColour, PrintCanvas& c)
    : data(d)
    , colour(inColour)
    , canvas(c) {}

void TReportPages::Line(const G::Line& line) {
    canvas.MoveTo(line.from);
    canvas.LineTo(line.to);
}

void TReportPages::PrintTitle() {
    canvas.SetFont(18, true);
    canvas.TextOut(G::TitlePlace(Scales()), QStringLiteral("Velantro"));
}

void TReportPages::PrintLegend() {
    const G::LegendLayout legend = G::Legend(Scales(), data.percentTexts);
    canvas.SetPenWidth(6);
    canvas.SetFill({});
    canvas.Rectangle(legend.frame);
    canvas.SetPenWidth(2);
    Line(legend.divider);
    // The index doubles as the sector number, so swatches and percent texts must both follow the
    // order of the enum.
    for (std::size_t i = 0; i < 5; ++i) {
        canvas.SetFill(SectorFill(static_cast<G::Sector>(i), colour));
        canvas.Rectangle(legend.swatches[i]);
    }
    // Replaces the last swatch's fill, which would otherwise stay on the canvas for the text that
    // follows.
    canvas.SetFill({FillStyle::Solid, Qt::white});
    canvas.SetFont(10, false);
    for (const G::PlacedText& name : legend.names)
        canvas.TextOut(name.at, name.text);
    for (std::size_t i = 0; i < 5; ++i)
        canvas.TextOut(legend.percentPlaces[i], data.percentTexts[i] + QStringLiteral(" %"));
}

void TReportPages::PrintSettings() {
    canvas.SetFont(10, false);
    for (const G::PlacedText& text : G::Settings(Scales(), data.areaText, data.groupText))
        canvas.TextOut(text.at, text.text);
}

// PrintPie must come before PrintPieLabels, so that the labels use the geometry the wedges were
// drawn with. Dropping it at the end makes a later call work from the shares as they are then.
void TReportPages::PrintChartAndTable() {
    PrintPie();
    PrintPieLabels();
    PrintFactorTable();
    PrintIdentification();
    pie.reset();
}

void TReportPages::PrintPie() {
    pie = G::MakePieGeometry(data.shares);
    canvas.SetPenWidth(5);
    for (const G::Wedge& wedge : G::PieWedges(Scales(), *pie)) {
        canvas.SetFill(SectorFill(wedge.sector, colour));
        canvas.Pie(wedge);
    }
    canvas.SetFill({});
}

void TReportPages::PrintPieLabels() {
    // Lets the labels be drawn on their own, without PrintPie having run.
    if (!pie) pie = G::MakePieGeometry(data.shares);
    canvas.SetFont(12, true);
    // The label places come in this order, so each text is looked up by sector: places[2] gets the
    // LightBlue percentage whatever number LightBlue has in the enum.
    static constexpr std::array<G::Sector, 5> order{G::Green, G::Yellow, G::LightBlue, G::Red, G::Blue};
    const std::array<G::Point, 5> places = G::PieLabelPlaces(Scales(), *pie);
    for (std::size_t i = 0; i < 5; ++i)
        canvas.TextOut(places[i], data.percentTexts[order[i]] + QStringLiteral(" %"));
}

void TReportPages::PrintFactorTable() {
    const G::FactorTableLayout table = G::FactorTable(Scales());
    canvas.SetPenWidth(6);
    canvas.SetFill({});
    canvas.Rectangle(table.frame);
    canvas.SetPenWidth(2);
    Line(table.divider);
    canvas.SetFont(10, false);
    for (const G::PlacedText& caption : table.captions)
        canvas.TextOut(caption.at, caption.text);
    // Reads factorTexts 0 to 9, so the data must supply ten.
    for (std::size_t i = 0; i < 10; ++i)
        canvas.TextOut(table.scores[i], data.factorTexts[i]);
}

void TReportPages::PrintIdentification() {
    const G::IdentificationLayout ident = G::Identification(Scales());
    canvas.SetFont(12, true);
    for (const G::PlacedText& caption : ident.captions)
        canvas.TextOut(caption.at, caption.text);
    canvas.SetFont(10, false);
    // Must match the order of ident.values; the pointers avoid copying the strings.
    const std::array<const QString*, 4> fields{&data.name, &data.idNumber, &data.date, &data.examiner};
    for (std::size_t i = 0; i < 4; ++i)
        canvas.TextOut(ident.values[i], *fields[i]);
}

void TReportPages::PrintComments() {
    const std::vector<G::CommentPage> pages = G::CommentPages(Scales(), data.comments);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // The first comment page continues on the page already open, so three pages need two
        // breaks. Both fonts are set again on each page because the lines leave the regular one
        // behind.
        if (p > 0) canvas.NewPage();
        canvas.SetFont(12, true);
        canvas.TextOut(pages[p].heading.at, pages[p].heading.text);
        canvas.SetFont(10, false);
        for (const G::PlacedText& line : pages[p].lines)
            canvas.TextOut(line.at, line.text);
    }
}

void DrawReport(PrintCanvas& canvas, const ReportData& data, bool colour) {
    TReportPages pages(data, colour, canvas);
    pages.PrintTitle();
    pages.PrintLegend();
    pages.PrintSettings();
    pages.PrintChartAndTable();
    // Comments go last because they may start new pages, and what the other routines draw belongs
    // on the first.
    pages.PrintComments();
}

void PrintReport(PrintTarget& target, const ReportData& data, bool colour) {
    PrintDocument document(target, QStringLiteral("Velantro"));
    DrawReport(document.Canvas(), data, colour);
    // An exception while drawing skips this call, so the document is destroyed without having been
    // finished.
    document.Finish();
}
