#include "gui/widgets/Swatch.h"

#include <QPainter>

Swatch::Swatch(QWidget* owner, QColor brush)
    : QWidget(owner)
    , Brush(brush) {}

void Swatch::SetPen(QColor colour, int width) {
    Pen = colour;
    PenSize = width;
    update();
}

void Swatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The pen runs inside the shape's edge, so a pen half as wide as the shape fills it.
    const double inset = PenSize / 2.0;
    QPen pen(Pen, PenSize, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Brush);
    painter.drawRect(QRectF(inset, inset, width() - PenSize, height() - PenSize));
}
