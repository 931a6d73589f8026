#include "gui/widgets/Swatch.h"

#include <QPainter>

Swatch::Swatch(QWidget* owner, QColor brush)
    : QWidget(owner)
    , m_brush(brush) {}

void Swatch::setPen(QColor colour, int width) {
    m_pen = colour;
    m_penSize = width;
    update();
}

void Swatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The pen runs inside the shape's edge, so a pen half as wide as the shape fills it.
    const double inset = m_penSize / 2.0;
    QPen pen(m_pen, m_penSize, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(m_brush);
    painter.drawRect(QRectF(inset, inset, width() - m_penSize, height() - m_penSize));
}
