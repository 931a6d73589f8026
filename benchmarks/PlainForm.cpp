// The yardstick for the main window: the same kind and number of controls written the plain Qt way
// (layouts, stock widgets, theme icons, one painted pie), maximized, with the same first-paint probe.
#include "FirstPaintProbe.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// One sector of the pie: its size in percent of the whole circle and the colour shared by the
// sector and its legend swatch.
struct Share {
    double percent;
    QColor colour;
};
// Listed in drawing order, counter-clockwise from three o'clock. Both the pie and the legend read
// this table, and the legend picks entries by index, so reordering it means changing the legend's
// index list too.
const std::array<Share, 5> Shares{{{78.82, QColor(100, 169, 50)},
                                   {5.10, QColor(255, 255, 0)},
                                   {5.10, QColor(117, 219, 249)},
                                   {7.66, QColor(255, 102, 102)},
                                   {3.31, QColor(102, 102, 255)}}};

// Draws the sectors afresh from the fixed table on every paint event and keeps no state between
// paints.
class Pie : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Three quarters of the shorter side leaves a margin for the labels, which are anchored
        // outside the circle.
        const int side = std::min(width(), height()) * 3 / 4;
        const QRect box((width() - side) / 2, (height() - side) / 2, side, side);
        int start = 0;
        for (const Share& s : Shares) {
            // QPainter measures angles in sixteenths of a degree, so a full circle is 5760 and one
            // percent is 57.6. The cast drops the fraction: 78.82 gives 4540 and 5.10 gives 293.
            // The five spans add up to 5757, which leaves a sliver open at the end.
            const int span = static_cast<int>(s.percent * 57.6);
            painter.setBrush(s.colour);
            painter.drawPie(box, start, span);
            // The sector's bisector in radians: the first one runs from 0 to 4540, so its middle
            // is 2270 sixteenths, or about 141.9 degrees.
            const double middle = (start + span / 2) / 16.0 * 3.14159265 / 180;
            const QPointF at(box.center().x() + std::cos(middle) * side * 0.6,
                             box.center().y() - std::sin(middle) * side * 0.6);
            painter.drawText(at, QString::number(s.percent, 'f', 2));
            start += span;
        }
    }
};

// Builds one row without a parent; the layout it is added to hands it to the window. The arrows
// are not connected to anything.
QWidget* factorRow(int n) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(QStringLiteral("Factor %1\nsecond line").arg(n));
    caption->setFixedWidth(116);
    auto* edit = new QLineEdit(QStringLiteral(" "));
    edit->setMaxLength(1);
    edit->setFixedWidth(28);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    for (const Qt::ArrowType arrow : {Qt::UpArrow, Qt::DownArrow}) {
        auto* button = new QToolButton;
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFixedSize(25, 18);
        arrows->addWidget(button);
    }
    layout->addWidget(caption);
    layout->addWidget(edit);
    layout->addLayout(arrows);
    layout->addWidget(new QLabel(n == 2 || n == 9 ? QStringLiteral("0-2") : QStringLiteral("0-3")));
    return row;
}

QWidget* legend() {
    auto* legend = new QFrame;
    legend->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* layout = new QGridLayout(legend);
    const std::array<const char*, 5> names{"Chance", "Diet", "Bacteria", "Susceptibility", "Circumstances"};
    // Maps each caption to its entry in the share table, as the two run in different orders: Diet,
    // in row 1, takes entry 4.
    const std::array<int, 5> order{0, 4, 3, 2, 1};
    for (int i = 0; i < 5; ++i) {
        auto* swatch = new QFrame;
        swatch->setFixedSize(21, 21);
        // A plain frame does not paint its palette's window colour unless this is set.
        swatch->setAutoFillBackground(true);
        QPalette palette = swatch->palette();
        palette.setColor(QPalette::Window, Shares[static_cast<std::size_t>(order[i])].colour);
        swatch->setPalette(palette);
        layout->addWidget(swatch, i, 0);
        layout->addWidget(new QLabel(QString::fromLatin1(names[static_cast<std::size_t>(i)])), i, 1);
    }
    return legend;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    // Needs the application object to exist, since it installs itself as an event filter there,
    // and must be in place before the window is shown to catch the first paint.
    FirstPaintProbe probe([&window](const QWidget& shown) { return &shown == &window; });

    auto* toolbar = window.addToolBar(QStringLiteral("Commands"));
    toolbar->setIconSize(QSize(24, 24));
    for (const char* icon : {"application-exit", "document-new", "help-about", "help-contents",
                             "document-edit", "dialog-information", "document-print"})
        toolbar->addAction(QIcon::fromTheme(QString::fromLatin1(icon)), QString::fromLatin1(icon));
    toolbar->addSeparator();
    for (int i = 0; i < 2; ++i) {
        auto* combo = new QComboBox;
        combo->setEditable(true);
        combo->addItems({QStringLiteral("Standard"), QStringLiteral("Low"), QStringLiteral("High")});
        toolbar->addWidget(combo);
    }

    auto* central = new QWidget;
    auto* columns = new QHBoxLayout(central);
    auto* factors = new QVBoxLayout;
    for (int n = 1; n <= 10; ++n)
        factors->addWidget(factorRow(n));
    factors->addStretch();
    auto* chart = new QGridLayout;
    chart->addWidget(legend(), 1, 0, Qt::AlignBottom);
    // Spans both rows, so the legend sits at the bottom left beside it while row 0 takes up the
    // spare height.
    chart->addWidget(new Pie, 0, 1, 2, 1);
    chart->setColumnStretch(1, 1);
    chart->setRowStretch(0, 1);
    columns->addLayout(chart, 1);
    columns->addLayout(factors);
    window.setCentralWidget(central);

    window.showMaximized();
    return QApplication::exec();
}
