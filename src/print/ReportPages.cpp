#include "print/ReportPages.h"

#include <cmath>
#include <iterator>

namespace G = PageGeometry;

std::array<QString, 5> PercentTexts(const std::array<double, 5>& shares) {
    std::array<QString, 5> texts;
    for (std::size_t i = 0; i < 5; ++i) {
        const double share = i == G::Green && shares[i] < G::GreenFloor ? G::GreenFloor : shares[i];
        texts[i] = QString::number(G::N(share));
    }
    return texts;
}

ReportPages::ReportPages(const ReportData& d, bool inColour, PrintCanvas& c)
    : data(d)
    , colour(inColour)
    , canvas(c) {}

void ReportPages::Line(const G::Line& line) {
    canvas.MoveTo(line.from);
    canvas.LineTo(line.to);
}

void ReportPages::PrintTitle() {
    canvas.SetFont(18, true);
    canvas.TextOut(G::TitlePlace(Scales()), QStringLiteral("Velantro"));
}

void ReportPages::PrintLegend() {
    const G::LegendLayout legend = G::Legend(Scales(), data.percentTexts);
    canvas.SetPenWidth(6);
    canvas.SetFill({});
    canvas.Rectangle(legend.frame);
    canvas.SetPenWidth(2);
    Line(legend.divider);
    for (std::size_t i = 0; i < 5; ++i) {
        canvas.SetFill(SectorFill(static_cast<G::Sector>(i), colour));
        canvas.Rectangle(legend.swatches[i]);
    }
    canvas.SetFill({FillStyle::Solid, Qt::white});
    canvas.SetFont(10, false);
    for (const G::PlacedText& name : legend.names)
        canvas.TextOut(name.at, name.text);
    for (std::size_t i = 0; i < 5; ++i)
        canvas.TextOut(legend.percentPlaces[i], data.percentTexts[i] + QStringLiteral(" %"));
}

void ReportPages::PrintSettings() {
    canvas.SetFont(10, false);
    for (const G::PlacedText& text : G::Settings(Scales(), data.areaText, data.groupText))
        canvas.TextOut(text.at, text.text);
}

void ReportPages::PrintChartAndTable() {
    PrintPie();
    PrintPieLabels();
    PrintFactorTable();
    PrintIdentification();
    pie.reset();
}

void ReportPages::PrintPie() {
    pie = G::MakePieGeometry(data.shares);
    canvas.SetPenWidth(5);
    for (const G::Wedge& wedge : G::PieWedges(Scales(), *pie)) {
        canvas.SetFill(SectorFill(wedge.sector, colour));
        canvas.Pie(wedge);
    }
    canvas.SetFill({});
}

void ReportPages::PrintPieLabels() {
    if (!pie) pie = G::MakePieGeometry(data.shares);
    canvas.SetFont(12, true);
    static constexpr std::array<G::Sector, 5> order{G::Green, G::Yellow, G::LightBlue, G::Red, G::Blue};
    const std::array<G::Point, 5> places = G::PieLabelPlaces(Scales(), *pie);
    for (std::size_t i = 0; i < 5; ++i)
        canvas.TextOut(places[i], data.percentTexts[order[i]] + QStringLiteral(" %"));
}

void ReportPages::PrintFactorTable() {
    const G::FactorTableLayout table = G::FactorTable(Scales());
    canvas.SetPenWidth(6);
    canvas.SetFill({});
    canvas.Rectangle(table.frame);
    canvas.SetPenWidth(2);
    Line(table.divider);
    canvas.SetFont(10, false);
    for (const G::PlacedText& caption : table.captions)
        canvas.TextOut(caption.at, caption.text);
    for (std::size_t i = 0; i < 10; ++i)
        canvas.TextOut(table.scores[i], data.factorTexts[i]);
}

std::vector<G::Box> ReportPages::TakenAroundIdentification() {
    const G::Scales s = Scales();
    std::vector<G::Box> taken;
    const auto add = [&](const G::PlacedText& text) {
        taken.push_back(G::BoxOf(text, canvas.LineHeight(), canvas.Measure()));
    };
    canvas.SetFont(18, true);
    add({G::TitlePlace(s), QStringLiteral("Velantro")});
    canvas.SetFont(12, true);
    for (const G::PlacedText& caption : G::Identification(s).captions)
        add(caption);
    const G::PieGeometry geometry = pie ? *pie : G::MakePieGeometry(data.shares);
    static constexpr std::array<G::Sector, 5> order{G::Green, G::Yellow, G::LightBlue, G::Red, G::Blue};
    const std::array<G::Point, 5> labels = G::PieLabelPlaces(s, geometry);
    for (std::size_t i = 0; i < 5; ++i)
        add({labels[i], data.percentTexts[order[i]] + QStringLiteral(" %")});
    canvas.SetFont(10, false);
    for (const G::PlacedText& text : G::Settings(s, data.areaText, data.groupText))
        add(text);
    for (const G::Wedge& wedge : G::PieWedges(s, geometry))
        taken.push_back(wedge.box);
    taken.push_back(G::Legend(s, data.percentTexts).frame);
    taken.push_back(G::FactorTable(s).frame);
    return taken;
}

void ReportPages::PrintIdentification() {
    const G::IdentificationLayout ident = G::Identification(Scales());
    const std::vector<G::Box> taken = TakenAroundIdentification();
    canvas.SetFont(12, true);
    for (const G::PlacedText& caption : ident.captions)
        canvas.TextOut(caption.at, caption.text);
    canvas.SetFont(10, false);
    const std::array<const QString*, 4> fields{&data.name, &data.idNumber, &data.date, &data.examiner};
    const std::array<G::Point, 4> places{ident.values[0], ident.values[1], ident.values[2], ident.values[3]};
    for (const G::PlacedText& line :
         FlowFields(canvas, fields, places, G::X(Scales(), G::PageWidthUnits), taken))
        canvas.TextOut(line.at, line.text);
}

QStringList PatientParts(const QString& name, const QString& idNumber) {
    QStringList parts;
    if (!name.isEmpty()) parts << QStringLiteral("Nombre: ") + name;
    if (!idNumber.isEmpty()) parts << QStringLiteral("Número de identificación: ") + idNumber;
    return parts;
}

void ReportPages::PrintPatientOnContinuation(const G::CommentPage& page) {
    const QStringList parts = PatientParts(data.name, data.idNumber);
    if (parts.isEmpty() || page.lines.empty()) return;
    const G::Scales s = Scales();
    // The heading must be measured in its own font, which is the canvas's when this is called.
    const G::Box heading = G::BoxOf(page.heading, canvas.LineHeight(), canvas.Measure());
    const std::int64_t right = G::X(s, G::PageWidthUnits - G::CommentLeftUnits);
    const std::int64_t firstLine = page.lines.front().at.y;
    // Level with the heading and ranged right where the comment lines end: on one line while it fits
    // (its foot on the heading's, so the baselines nearly meet), else the name over the number, centred
    // on the heading's line; as large as fits, down to 8 points.
    const QStringList oneLine{parts.join(QStringLiteral("     "))};
    for (const bool stacked : {false, true}) {
        if (stacked && parts.size() < 2) break;
        const QStringList& lines = stacked ? parts : oneLine;
        for (const double points : {10.0, 9.5, 9.0, 8.5, 8.0}) {
            canvas.SetFont(points, false);
            const std::int64_t lineHeight = canvas.LineHeight();
            double width = 0;
            for (const QString& line : lines)
                width = std::max(width, canvas.TextWidth(line));
            const std::int64_t left = right - static_cast<std::int64_t>(std::ceil(width));
            const std::int64_t height = lineHeight * lines.size();
            const std::int64_t top = stacked ? heading.top - (height - (heading.bottom - heading.top)) / 2
                                             : heading.bottom - lineHeight;
            if (left < heading.right + lineHeight || top < 0 || top + height + lineHeight / 4 > firstLine)
                continue;
            for (qsizetype i = 0; i < lines.size(); ++i)
                canvas.TextOut({left, top + i * lineHeight}, lines[i]);
            return;
        }
    }
    // Only a narrow sheet leaves too little room up there; below the last line there always is.
    canvas.SetFont(10, false);
    G::Column column;
    column.left = G::X(s, G::CommentLeftUnits);
    column.right = right;
    column.top = G::FurtherPageFoot(s);
    column.lineHeight = canvas.LineHeight();
    for (const G::PlacedText& line : G::FlowText(oneLine.front(), column, canvas.Measure()))
        canvas.TextOut(line.at, line.text);
}

void ReportPages::PrintComments() {
    const std::vector<G::CommentPage> pages = G::CommentPages(Scales(), data.comments);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0) canvas.NewPage();
        canvas.SetFont(12, true);
        canvas.TextOut(pages[p].heading.at, pages[p].heading.text);
        if (p > 0) PrintPatientOnContinuation(pages[p]);
        canvas.SetFont(10, false);
        for (const G::PlacedText& line : pages[p].lines)
            canvas.TextOut(line.at, line.text);
    }
}

std::vector<G::PlacedText> FlowFields(PrintCanvas& canvas, const std::array<const QString*, 4>& fields,
                                      const std::array<G::Point, 4>& places, std::int64_t right,
                                      const std::vector<G::Box>& taken) {
    std::vector<G::PlacedText> lines;
    G::Column column{0, right, 0, canvas.LineHeight(), canvas.LineHeight() / 4, taken};
    // The places may lie closer than a line is high; a field keeps its place unless one above it needed
    // more than a line, and then it moves down by as much as those extra lines took.
    std::int64_t push = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        column.left = places[i].x;
        column.top = places[i].y + push;
        std::vector<G::PlacedText> field = G::FlowText(*fields[i], column, canvas.Measure());
        if (!field.empty()) push += field.back().at.y - column.top;
        std::move(field.begin(), field.end(), std::back_inserter(lines));
    }
    return lines;
}

void DrawReport(PrintCanvas& canvas, const ReportData& data, bool colour) {
    ReportPages pages(data, colour, canvas);
    pages.PrintTitle();
    pages.PrintLegend();
    pages.PrintSettings();
    pages.PrintChartAndTable();
    pages.PrintComments();
}

void PrintReport(PrintTarget& target, const ReportData& data, bool colour) {
    PrintDocument document(target, QStringLiteral("Velantro"));
    DrawReport(document.Canvas(), data, colour);
    document.Finish();
}

ReportData MakeReportData(const PatientCase& c, int printableWidth, int printableHeight) {
    const PageGeometry::Scales scales = PageGeometry::ScalesFor(printableWidth, printableHeight);
    ReportData data;
    data.factorTexts = c.factorTexts;
    data.areaText = c.areaText;
    data.groupText = c.groupText;
    data.percentTexts = PercentTexts(c.shares);
    data.name = c.notes.Name;
    data.idNumber = c.notes.IdNumber;
    data.date = c.notes.Date;
    data.examiner = c.notes.Examiner;
    data.comments = c.notes.Comments;
    data.shares = c.shares;
    data.XScale = scales.x;
    data.YScale = scales.y;
    return data;
}
