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

void StyleAsMainWindow(PieChart& pie) {
    pie.resize(525, 525);
    pie.SetColour1(QColor(100, 169, 50));
    pie.SetColour2(Qt::yellow);
    pie.SetColour3(QColor(117, 219, 249));
    pie.SetColour4(QColor(255, 102, 102));
    pie.SetColour5(QColor(102, 102, 255));
    pie.SetColour6(QColor(255, 224, 255));
    pie.setFont(Fonts::SansPixels(20));
    pie.LoadValues(MainLines);
}

// The chart's own drawing: sectors and labels, straight onto an image.
void BM_PieMainChartPaint525(benchmark::State& state) {
    PieChart pie;
    StyleAsMainWindow(pie);
    QImage image(pie.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter canvas(&image);
        pie.Paint(canvas);
    }
}
BENCHMARK(BM_PieMainChartPaint525)->Unit(benchmark::kMicrosecond);

// The same through the widget's paint event, as a repaint runs it.
void BM_PieMainChartRender525(benchmark::State& state) {
    PieChart pie;
    StyleAsMainWindow(pie);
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
        pie.LoadValues(MainLines);
        benchmark::DoNotOptimize(pie.Total());
    }
}
BENCHMARK(BM_PieLoadValues);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fonts::InstallSubstitutions();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
