// The pie chart repaints after every score change; one paint of the main window's chart at its largest
// size should stay well under a millisecond.
#include "core/text/Fonts.h"
#include "gui/widgets/PieChart.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

const QStringList MainLines{"78.82 79%", "3.31 3%", "7.66 8%", "5.10 5%", "5.10 5%"};

void styleAsMainWindow(PieChart& pie) {
    pie.resize(525, 525);
    pie.setColour1(QColor(100, 169, 50));
    pie.setColour2(Qt::yellow);
    pie.setColour3(QColor(117, 219, 249));
    pie.setColour4(QColor(255, 102, 102));
    pie.setColour5(QColor(102, 102, 255));
    pie.setColour6(QColor(255, 224, 255));
    pie.setFont(Fonts::sansPixels(20));
    pie.loadValues(MainLines);
}

// The chart's own drawing: sectors and labels, straight onto an image.
void BM_PieMainChartPaint525(benchmark::State& state) {
    PieChart pie;
    styleAsMainWindow(pie);
    QImage image(pie.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter canvas(&image);
        pie.paint(canvas);
    }
}
BENCHMARK(BM_PieMainChartPaint525)->Unit(benchmark::kMicrosecond);

// The same through the widget's paint event, as a repaint runs it.
void BM_PieMainChartRender525(benchmark::State& state) {
    PieChart pie;
    styleAsMainWindow(pie);
    QImage image(pie.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        pie.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    }
}
BENCHMARK(BM_PieMainChartRender525)->Unit(benchmark::kMicrosecond);

void BM_PieLoadValues(benchmark::State& state) {
    PieChart pie;
    for (auto _ : state) {
        pie.loadValues(MainLines);
        benchmark::DoNotOptimize(pie.total());
    }
}
BENCHMARK(BM_PieLoadValues);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fonts::installSubstitutions();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
