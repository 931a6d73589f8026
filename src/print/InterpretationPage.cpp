/*
 * Lays out the interpretation in two passes, first measuring the title and text lines, then
 * placing the identification fields with those boxes known and drawing everything; printing wraps
 * this in a document of its own, while PDF export calls the drawing directly.
 */
#include "print/InterpretationPage.h"

#include "core/text/PrintTexts.h"
#include "print/ReportPages.h"

namespace G = PageGeometry;

void drawInterpretation(PrintCanvas& canvas, const G::Scales& scales, const QStringList& lines,
                        const QString& name, const QString& idNumber, const QString& date,
                        const QString& examiner) {
    const G::InterpretationLayout layout = G::interpretation(scales);
    const QString& title = Texts::InterpretationTitle;
    std::vector<G::Box> taken;
    // Boxes are measured with the font set at that moment, so the sizes and weights here must
    // match those used for drawing below.
    canvas.setFont(14, true);
    taken.push_back(G::boxOf({layout.title, title}, canvas.lineHeight(), canvas.measure()));
    canvas.setFont(12, false);
    for (qsizetype j = 0; j < lines.size(); ++j)
        taken.push_back(G::boxOf({G::interpretationLine(scales, static_cast<int>(j)), lines[j]},
                                 canvas.lineHeight(), canvas.measure()));

    // Set before flowFields, which gets the canvas and the boxes taken so far; its lines are then
    // drawn in this same font.
    canvas.setFont(10, false);
    const std::array<const QString*, 4> fields{&name, &idNumber, &date, &examiner};
    for (const G::PlacedText& line :
         flowFields(canvas, fields, layout.identification, G::deviceX(scales, G::PageWidthUnits), taken))
        canvas.drawText(line.at, line.text);
    canvas.setFont(14, true);
    canvas.drawText(layout.title, title);
    canvas.setFont(12, false);
    for (qsizetype j = 0; j < lines.size(); ++j)
        canvas.drawText(G::interpretationLine(scales, static_cast<int>(j)), lines[j]);
}

void printInterpretationOn(PrintTarget& target, const QStringList& lines, const QString& name,
                           const QString& idNumber, const QString& date, const QString& examiner) {
    const QSize area = target.printableArea();
    const G::Scales scales = G::scalesFor(area.width(), area.height());
    PrintDocument document(target, Texts::InterpretationJobTitle);
    drawInterpretation(document.canvas(), scales, lines, name, idNumber, date, examiner);
    // Reached only when drawing did not throw.
    document.finish();
}
