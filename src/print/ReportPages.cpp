/*
 * Draws the patient report on a canvas and sends it through a print target. printReport() opens a
 * document, derives the scales from the printable area and lets drawReport() run the page routines
 * in order; PageGeometry gives the places, and this code sets fonts, pens and fills. Canvas state
 * carries over between routines and text is measured in the current font, so the order of font
 * changes and measuring matters. Everything up to the first comments shares page one; later
 * comment pages carry the patient's name and number when there are any.
 */
#include "print/ReportPages.h"

#include "core/text/PrintTexts.h"
#include "core/text/Texts.h"

#include <cmath>
#include <iterator>

namespace G = PageGeometry;

std::array<QString, 5> percentTexts(const std::array<double, 5>& shares) {
    std::array<QString, 5> texts;
    for (std::size_t i = 0; i < 5; ++i) {
        // Only green is raised to a floor, and no other share is lowered to make up for it, so the
        // printed numbers need not add up to 100.
        const double share = i == G::Green && shares[i] < G::GreenFloor ? G::GreenFloor : shares[i];
        texts[i] = QString::number(G::rounded(share));
    }
    return texts;
}

// The case and the canvas are kept by reference and must outlive this object, while the scales are
// copied. The percent texts are made once here, so the legend and the pie labels show the same
// numbers.
ReportPages::ReportPages(const PatientCase& patientCase, const G::Scales& scales, bool inColour,
                         PrintCanvas& c)
    : m_case(patientCase)
    , m_scales(scales)
    , m_percentTexts(percentTexts(patientCase.shares))
    , m_colour(inColour)
    , m_canvas(c) {}

QString ReportPages::percentLabel(std::size_t sector) const {
    return m_percentTexts[sector] + Texts::PercentSuffix;
}

void ReportPages::line(const G::Line& line) {
    m_canvas.moveTo(line.from);
    m_canvas.lineTo(line.to);
}

void ReportPages::printTitle() {
    m_canvas.setFont(18, true);
    m_canvas.drawText(G::titlePlace(scales()), Texts::ReportTitle);
}

void ReportPages::printLegend() {
    const G::LegendLayout legend = G::legend(scales(), m_percentTexts);
    m_canvas.setPenWidth(6);
    m_canvas.setFill({});
    m_canvas.rectangle(legend.frame);
    m_canvas.setPenWidth(2);
    line(legend.divider);
    // One index serves the swatch, the percent place and the percent text, so all of them must
    // keep the order of the Sector enum.
    for (std::size_t i = 0; i < 5; ++i) {
        m_canvas.setFill(sectorFill(static_cast<G::Sector>(i), m_colour));
        m_canvas.rectangle(legend.swatches[i]);
    }
    m_canvas.setFill({FillStyle::Solid, Qt::white});
    m_canvas.setFont(10, false);
    for (const G::PlacedText& name : legend.names)
        m_canvas.drawText(name.at, name.text);
    for (std::size_t i = 0; i < 5; ++i)
        m_canvas.drawText(legend.percentPlaces[i], percentLabel(i));
}

void ReportPages::printSettings() {
    m_canvas.setFont(10, false);
    for (const G::PlacedText& text : G::settingsTexts(scales(), m_case.areaText, m_case.groupText))
        m_canvas.drawText(text.at, text.text);
}

// The pie goes first because its geometry, kept in m_pie, is reused by the labels and by the
// identification block, which has to flow around the pie. It is dropped at the end, so a routine
// called alone later works out its own.
void ReportPages::printChartAndTable() {
    printPie();
    printPieLabels();
    printFactorTable();
    printIdentification();
    m_pie.reset();
}

void ReportPages::printPie() {
    m_pie = G::makePieGeometry(m_case.shares);
    m_canvas.setPenWidth(5);
    for (const G::Wedge& wedge : G::pieWedges(scales(), *m_pie)) {
        m_canvas.setFill(sectorFill(wedge.sector, m_colour));
        m_canvas.pie(wedge);
    }
    // The fill carries over to the next routine, so the last wedge's is cleared here.
    m_canvas.setFill({});
}

void ReportPages::printPieLabels() {
    // Lets the labels be printed without printPie() before them.
    if (!m_pie) m_pie = G::makePieGeometry(m_case.shares);
    m_canvas.setFont(12, true);
    // The label places come in this order, so the text for places[i] is looked up through order[i]
    // and not by i. takenAroundIdentification() holds the same list, and the two must change
    // together.
    static constexpr std::array<G::Sector, 5> order{G::Green, G::Yellow, G::LightBlue, G::Red, G::Blue};
    const std::array<G::Point, 5> places = G::pieLabelPlaces(scales(), *m_pie);
    for (std::size_t i = 0; i < 5; ++i)
        m_canvas.drawText(places[i], percentLabel(order[i]));
}

void ReportPages::printFactorTable() {
    const G::FactorTableLayout table = G::factorTable(scales());
    m_canvas.setPenWidth(6);
    m_canvas.setFill({});
    m_canvas.rectangle(table.frame);
    m_canvas.setPenWidth(2);
    line(table.divider);
    m_canvas.setFont(10, false);
    for (const G::PlacedText& caption : table.captions)
        m_canvas.drawText(caption.at, caption.text);
    for (std::size_t i = 0; i < 10; ++i)
        m_canvas.drawText(table.scores[i], m_case.factorTexts[i]);
}

// Draws nothing, but changes the canvas font: each text is measured in the font it is printed in,
// 18 bold for the title, 12 bold for captions and pie labels, 10 for the settings. A font changed
// in one of the print routines must be changed here too, or the boxes no longer match the paper.
std::vector<G::Box> ReportPages::takenAroundIdentification() {
    const G::Scales s = scales();
    std::vector<G::Box> taken;
    const auto add = [&](const G::PlacedText& text) {
        taken.push_back(G::boxOf(text, m_canvas.lineHeight(), m_canvas.measure()));
    };
    m_canvas.setFont(18, true);
    add({G::titlePlace(s), Texts::ReportTitle});
    m_canvas.setFont(12, true);
    for (const G::PlacedText& caption : G::identification(s).captions)
        add(caption);
    const G::PieGeometry geometry = m_pie ? *m_pie : G::makePieGeometry(m_case.shares);
    static constexpr std::array<G::Sector, 5> order{G::Green, G::Yellow, G::LightBlue, G::Red, G::Blue};
    const std::array<G::Point, 5> labels = G::pieLabelPlaces(s, geometry);
    for (std::size_t i = 0; i < 5; ++i)
        add({labels[i], percentLabel(order[i])});
    m_canvas.setFont(10, false);
    for (const G::PlacedText& text : G::settingsTexts(s, m_case.areaText, m_case.groupText))
        add(text);
    for (const G::Wedge& wedge : G::pieWedges(s, geometry))
        taken.push_back(wedge.box);
    taken.push_back(G::legend(s, m_percentTexts).frame);
    taken.push_back(G::factorTable(s).frame);
    return taken;
}

void ReportPages::printIdentification() {
    const G::IdentificationLayout ident = G::identification(scales());
    // This leaves the canvas in another font, so it has to run before the caption font is set.
    const std::vector<G::Box> taken = takenAroundIdentification();
    m_canvas.setFont(12, true);
    for (const G::PlacedText& caption : ident.captions)
        m_canvas.drawText(caption.at, caption.text);
    m_canvas.setFont(10, false);
    const PatientNotes& notes = m_case.notes;
    const std::array<const QString*, 4> fields{&notes.name, &notes.idNumber, &notes.date, &notes.examiner};
    const std::array<G::Point, 4> places{ident.values[0], ident.values[1], ident.values[2], ident.values[3]};
    for (const G::PlacedText& line :
         flowFields(m_canvas, fields, places, G::deviceX(scales(), G::PageWidthUnits), taken))
        m_canvas.drawText(line.at, line.text);
}

QStringList patientParts(const QString& name, const QString& idNumber) {
    QStringList parts;
    if (!name.isEmpty()) parts << Texts::PatientNameLabel + name;
    if (!idNumber.isEmpty()) parts << Texts::PatientIdNumberLabel + idNumber;
    return parts;
}

void ReportPages::printPatientOnContinuation(const G::CommentPage& page) {
    const QStringList parts = patientParts(m_case.notes.name, m_case.notes.idNumber);
    // Without comment lines there is no first line to stay above, and front() below needs one.
    if (parts.isEmpty() || page.lines.empty()) return;
    const G::Scales s = scales();
    // The heading must be measured in its own font, which is the canvas's when this is called.
    const G::Box heading = G::boxOf(page.heading, m_canvas.lineHeight(), m_canvas.measure());
    const std::int64_t right = G::deviceX(s, G::PageWidthUnits - G::CommentLeftUnits);
    const std::int64_t firstLine = page.lines.front().at.y;
    // Level with the heading and ranged right where the comment lines end: on one line while it fits
    // (its foot on the heading's, so the baselines nearly meet), else the name over the number, centred
    // on the heading's line; as large as fits, down to 8 points.
    const QStringList oneLine{parts.join(Texts::PatientPartsSeparator)};
    // One line is tried at all five sizes before stacking, so a single line at 8 points wins over
    // two lines at 10. With only one part, stacking would repeat the same attempts.
    for (const bool stacked : {false, true}) {
        if (stacked && parts.size() < 2) break;
        const QStringList& lines = stacked ? parts : oneLine;
        for (const double points : {10.0, 9.5, 9.0, 8.5, 8.0}) {
            m_canvas.setFont(points, false);
            const std::int64_t lineHeight = m_canvas.lineHeight();
            double width = 0;
            for (const QString& line : lines)
                width = std::max(width, m_canvas.textWidth(line));
            const std::int64_t left = right - static_cast<std::int64_t>(std::ceil(width));
            const std::int64_t height = lineHeight * lines.size();
            const std::int64_t top = stacked ? heading.top - (height - (heading.bottom - heading.top)) / 2
                                             : heading.bottom - lineHeight;
            // A fit needs a gap of one line height after the heading, a top inside the printable
            // area and a quarter line of air above the first comment. Two lines of 50 starting at
            // 80 need that comment at 80 + 100 + 12 = 192 or lower.
            if (left < heading.right + lineHeight || top < 0 || top + height + lineHeight / 4 > firstLine)
                continue;
            for (qsizetype i = 0; i < lines.size(); ++i)
                m_canvas.drawText({left, top + i * lineHeight}, lines[i]);
            return;
        }
    }
    // Only a narrow sheet leaves too little room up there; below the last line there always is.
    m_canvas.setFont(10, false);
    G::Column column;
    column.left = G::deviceX(s, G::CommentLeftUnits);
    column.right = right;
    column.top = G::furtherPageFoot(s);
    column.lineHeight = m_canvas.lineHeight();
    for (const G::PlacedText& line : G::flowText(oneLine.front(), column, m_canvas.measure()))
        m_canvas.drawText(line.at, line.text);
}

void ReportPages::printComments() {
    const std::vector<G::CommentPage> pages = G::commentPages(scales(), m_case.notes.comments);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // The first comment page continues the sheet that already holds the chart, so only later
        // ones start a new sheet.
        if (p > 0) m_canvas.newPage();
        m_canvas.setFont(12, true);
        m_canvas.drawText(pages[p].heading.at, pages[p].heading.text);
        // Called while the heading font is still set, since the heading is measured there. It
        // leaves a smaller font behind, so the comment font is set after it.
        if (p > 0) printPatientOnContinuation(pages[p]);
        m_canvas.setFont(10, false);
        for (const G::PlacedText& line : pages[p].lines)
            m_canvas.drawText(line.at, line.text);
    }
}

std::vector<G::PlacedText> flowFields(PrintCanvas& canvas, const std::array<const QString*, 4>& fields,
                                      const std::array<G::Point, 4>& places, std::int64_t right,
                                      const std::vector<G::Box>& taken) {
    std::vector<G::PlacedText> lines;
    G::Column column{0, right, 0, canvas.lineHeight(), canvas.lineHeight() / 4, taken};
    // The places may lie closer than a line is high; a field keeps its place unless one above it needed
    // more than a line, and then it moves down by as much as those extra lines took.
    std::int64_t push = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        column.left = places[i].x;
        column.top = places[i].y + push;
        std::vector<G::PlacedText> field = G::flowText(*fields[i], column, canvas.measure());
        // Only this field's own extra height is added, because column.top already contains the
        // earlier push. If a field starts at 100 and its last line is at 180, push grows by 80 and
        // a next place at 130 moves to 210. A one-line field that stays at its top adds 0.
        if (!field.empty()) push += field.back().at.y - column.top;
        std::move(field.begin(), field.end(), std::back_inserter(lines));
    }
    return lines;
}

// The comments come last because they may open new pages, and everything else belongs on the
// first.
void drawReport(PrintCanvas& canvas, const PatientCase& patientCase, const G::Scales& scales, bool colour) {
    ReportPages pages(patientCase, scales, colour, canvas);
    pages.printTitle();
    pages.printLegend();
    pages.printSettings();
    pages.printChartAndTable();
    pages.printComments();
}

void printReport(PrintTarget& target, const PatientCase& patientCase, bool colour) {
    const QSize area = target.printableArea();
    PrintDocument document(target, Texts::ReportTitle);
    drawReport(document.canvas(), patientCase, G::scalesFor(area.width(), area.height()), colour);
    // Reached only when drawing did not throw, so a half-drawn report is not handed over.
    document.finish();
}
