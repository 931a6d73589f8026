#pragma once
// The printer canvas the page routines draw on: font, pen, brush, text at a point, rectangle, lines and
// pie wedges in device pixels. Every coordinate must fit the printer's 16-bit range; anything else is a
// printing failure.
#include "core/report/PageGeometry.h"
#include "print/PrintTarget.h"

#include <QColor>
#include <QPainter>
#include <QRawFont>

#include <vector>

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
    // Measures of the current font on this printer, in device pixels. Emoji that only the colour font
    // draws are measured, and printed, as pictures of the line's height.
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
    // A stretch of one text, in reading order: letters the outline fonts draw, or emoji for a picture.
    struct Run {
        QString text;
        bool picture = false;
    };
    std::vector<Run> Runs(const QString& text) const;
    bool NeedsPicture(const QString& cluster) const;
    bool Outlined(char32_t c) const;
    // The colour font sized so that its ascent and descent span those of the current font.
    QFont PictureFont() const;
    double RunWidth(const Run& run) const;
    void DrawPicture(QPointF baseline, const QString& text);
    QPointF Checked(PageGeometry::Point p) const;
    void FillAndOutline(const QPainterPath& path);

    QPainter& painter;
    QPrinter& printer;
    int dpi;
    int penWidth = 1;
    Fill fill;
    QPointF pen;
    std::vector<QRawFont> outlineFonts; // those of the print families that are installed
    QRawFont colourFont;                // invalid when not installed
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
