// libFuzzer target: arbitrary text lines into loadValues(), then a paint. Whatever the lines, nothing may
// crash and Total must be the sum of the values of the lines that were accepted.
#include "gui/widgets/PieChart.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstdlib>

namespace {
// Lives until the process ends: destroying it after libFuzzer's exit handlers have run crashes inside Qt.
QApplication* app = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList lines = text.split(QLatin1Char('\n'));
    PieChart pie;
    pie.resize(97, 61);
    pie.loadValues(lines);

    double sum = 0.0;
    for (std::size_t i = 0; i < pie.values().count(); ++i)
        sum += pie.values().records(i).value;
    // Same additions in the same order, so the totals agree exactly (NaN never gets in).
    if (!(sum == pie.total())) std::abort();
    if (pie.values().count() > static_cast<std::size_t>(lines.size())) std::abort();

    QImage image(pie.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    pie.paint(painter);
    return 0;
}
