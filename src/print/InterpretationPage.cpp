#include "print/InterpretationPage.h"

#include "print/ReportPages.h"

#include <QApplication>

namespace G = PageGeometry;

void DrawInterpretation(PrintCanvas& canvas, const G::Scales& scales, const QStringList& lines,
                        const QString& name, const QString& idNumber, const QString& date,
                        const QString& examiner) {
    const G::InterpretationLayout layout = G::Interpretation(scales);
    const QString title = QStringLiteral("Interpretación preliminar y medidas propuestas");
    std::vector<G::Box> taken;
    canvas.SetFont(14, true);
    taken.push_back(G::BoxOf({layout.title, title}, canvas.LineHeight(), canvas.Measure()));
    canvas.SetFont(12, false);
    for (qsizetype j = 0; j < lines.size(); ++j)
        taken.push_back(G::BoxOf({G::InterpretationLine(scales, static_cast<int>(j)), lines[j]},
                                 canvas.LineHeight(), canvas.Measure()));

    canvas.SetFont(10, false);
    const std::array<const QString*, 4> fields{&name, &idNumber, &date, &examiner};
    for (const G::PlacedText& line :
         FlowFields(canvas, fields, layout.identification, G::X(scales, G::PageWidthUnits), taken))
        canvas.TextOut(line.at, line.text);
    canvas.SetFont(14, true);
    canvas.TextOut(layout.title, title);
    canvas.SetFont(12, false);
    for (qsizetype j = 0; j < lines.size(); ++j)
        canvas.TextOut(G::InterpretationLine(scales, static_cast<int>(j)), lines[j]);
}

void PrintInterpretationOn(PrintTarget& target, const QStringList& lines, const QString& name,
                           const QString& idNumber, const QString& date, const QString& examiner) {
    const QSize area = target.PrintableArea();
    const G::Scales scales = G::ScalesFor(area.width(), area.height());
    PrintDocument document(target, QStringLiteral("Velantro - Interpretación"));
    DrawInterpretation(document.Canvas(), scales, lines, name, idNumber, date, examiner);
    document.Finish();
}
