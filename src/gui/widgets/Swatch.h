#pragma once
// A rectangle with a pen and a brush, as the legend swatches are drawn.
#include <QColor>
#include <QWidget>

class Swatch : public QWidget {
    Q_OBJECT
public:
    explicit Swatch(QWidget* owner, QColor brush);
    void setPen(QColor colour, int width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_brush;
    QColor m_pen = Qt::black;
    int m_penSize = 1;
};
