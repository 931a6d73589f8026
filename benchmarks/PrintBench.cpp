// Producing both documents of a print command, for a case with 100 comment lines, as PDF at the
// printable area of an A4 printer at 1200 dpi.
#include "core/text/Fonts.h"
#include "print/InterpretationPage.h"
#include "print/ReportPages.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
void BM_BothDocuments(benchmark::State& state) {
    QTemporaryDir dir;
    PatientCase c;
    c.factorTexts = {"1", "1", "1", "1", "1", "1", "1", "1", "1", "1"};
    c.areaText = " Riesgo estandard";
    c.groupText = " Riesgo estandard";
    // Fixed figures that add up to 100; the model is not run here.
    c.shares = {78.8239, 5.1035, 5.1035, 7.6552, 3.3139};
    c.notes = {"Ana Pérez", "19700101-1234", "22.12.2026", "Dra. Ruiz", {}};
    for (int i = 0; i < 100; ++i)
        c.notes.comments << QString("Comentario número %1 sobre la dieta y la higiene del paciente").arg(i);
    QStringList advice;
    for (int i = 0; i < 55; ++i)
        advice << QString("Línea %1 de la interpretación preliminar y de las medidas propuestas").arg(i);
    // In device pixels: at 1200 dpi this is about 197 by 272 mm.
    const QSize area(9317, 12833);
    for (auto _ : state) {
        // Created anew inside the timed part, so its construction counts towards the result.
        PdfFileTarget target(dir.path(), area, 1200);
        printReport(target, c, state.range(0) == 1);
        printInterpretationOn(target, advice, c.notes.name, c.notes.idNumber, c.notes.date, c.notes.examiner);
        // Deleting the files is kept out of the measured time. Without it, PDFs would pile up in
        // the directory over the iterations.
        state.PauseTiming();
        for (const QString& f : target.documents())
            QFile::remove(f);
        state.ResumeTiming();
    }
}
// 0: black and white with hatching, 1: colour.
BENCHMARK(BM_BothDocuments)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform plugin on construction;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fonts::installSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
