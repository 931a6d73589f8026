#pragma once
// A rectangle with a pen and a brush, as the legend swatches are drawn.
#include <QColor>
#include <QWidget>

class Swatch : public QWidget {
    Q_OBJECT
public:
    explicit Swatch(QWidget* owner, QColor brush);
    void SetPen(QColor colour, int width);
    QColor PenColour() const { return Pen; }
    int PenWidth() const { return PenSize; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor Brush;
    QColor Pen = Qt::black;
    int PenSize = 1;
};
