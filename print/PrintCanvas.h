#pragma once
// The printer canvas the page routines draw on: font, pen, brush, text at a point, rectangle, lines and
// pie wedges in device pixels. Every coordinate must fit the printer's 16-bit range; anything else is a
// printing failure.
#include "PageGeometry.h"
#include "PrintTarget.h"

#include <QColor>
#include <QPainter>

class QPainterPath;

enum class FillStyle { Clear, Solid, DiagonalCross, Horizontal, Cross };
struct Fill {
    FillStyle style = FillStyle::Clear;
    QColor colour = Qt::white;
    friend bool operator==(const Fill&, const Fill&) = default;
};
// The sector fills of the legend and the pie, in black and white or in colour.
Fill SectorFill(PageGeometry::Sector sector, bool colour);

// Hatch lines stand about a millimetre apart on paper at any resolution.
int HatchSpacing(int resolution);
int HatchLineWidth(int resolution);

class PrintCanvas {
public:
    PrintCanvas(QPainter& painter, QPrinter& printer, int resolution);

    void SetFont(double points, bool bold);
    // Measures of the current font on this printer, in device pixels.
    double TextWidth(const QString& text) const;
    std::int64_t LineHeight() const;
    PageGeometry::TextWidth Measure() const {
        return [this](const QString& text) { return TextWidth(text); };
    }
    void SetPenWidth(int pixels);
    void SetFill(const Fill& fill);
    void TextOut(PageGeometry::Point at, const QString& text);
    void Rectangle(const PageGeometry::Box& box);
    void MoveTo(PageGeometry::Point at);
    void LineTo(PageGeometry::Point at);
    void Pie(const PageGeometry::Wedge& wedge);
    void NewPage();

    static bool InDeviceRange(PageGeometry::Point p);

private:
    QPointF Checked(PageGeometry::Point p) const;
    void FillAndOutline(const QPainterPath& path);

    QPainter& painter;
    QPrinter& printer;
    int dpi;
    int penWidth = 1;
    Fill fill;
    QPointF pen;
};

// One document on a target: begun on construction, ended always; only Finish hands it over, so a
// failure part way leaves nothing on paper.
class PrintDocument {
public:
    PrintDocument(PrintTarget& target, const QString& title);
    ~PrintDocument();
    PrintDocument(const PrintDocument&) = delete;
    PrintDocument& operator=(const PrintDocument&) = delete;

    PrintCanvas& Canvas() { return *canvas; }
    void Finish();

private:
    PrintTarget& target;
    QPainter painter;
    std::unique_ptr<PrintCanvas> canvas;
    bool done = false;
};
