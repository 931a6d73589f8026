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
Fill sectorFill(PageGeometry::Sector sector, bool colour);

// Hatch lines stand about a millimetre apart on paper at any resolution.
int hatchSpacing(int resolution);
int hatchLineWidth(int resolution);

class PrintCanvas {
public:
    PrintCanvas(QPainter& painter, QPrinter& printer, int resolution);

    void setFont(double points, bool bold);
    // Measures of the current font on this printer, in device pixels. Emoji that only the colour font
    // draws are measured, and printed, as pictures of the line's height.
    double textWidth(const QString& text) const;
    std::int64_t lineHeight() const;
    PageGeometry::TextWidth measure() const {
        return [this](const QString& text) { return textWidth(text); };
    }
    void setPenWidth(int pixels);
    void setFill(const Fill& fill);
    void drawText(PageGeometry::Point at, const QString& text);
    void rectangle(const PageGeometry::Box& box);
    void moveTo(PageGeometry::Point at);
    void lineTo(PageGeometry::Point at);
    void pie(const PageGeometry::Wedge& wedge);
    void newPage();

    static bool inDeviceRange(PageGeometry::Point p);

private:
    // A stretch of one text, in reading order: letters the outline fonts draw, or emoji for a picture.
    struct Run {
        QString text;
        bool picture = false;
    };
    std::vector<Run> splitIntoRuns(const QString& text) const;
    bool needsPicture(const QString& cluster) const;
    bool hasOutline(char32_t c) const;
    // The colour font sized so that its ascent and descent span those of the current font.
    QFont pictureFont() const;
    double runWidth(const Run& run) const;
    void drawPicture(QPointF baseline, const QString& text);
    QPointF checked(PageGeometry::Point p) const;
    void fillAndOutline(const QPainterPath& path);

    QPainter& m_painter;
    QPrinter& m_printer;
    int m_dpi;
    int m_penWidth = 1;
    Fill m_fill;
    QPointF m_pen;
    std::vector<QRawFont> m_outlineFonts; // those of the print families that are installed
    QRawFont m_colourFont;                // invalid when not installed
};

// One document on a target: begun on construction, ended always; only finish() hands it over, so a
// failure part way leaves nothing on paper.
class PrintDocument {
public:
    PrintDocument(PrintTarget& target, const QString& title);
    ~PrintDocument();
    PrintDocument(const PrintDocument&) = delete;
    PrintDocument& operator=(const PrintDocument&) = delete;

    PrintCanvas& canvas() { return *m_canvas; }
    void finish();

private:
    PrintTarget& m_target;
    QPainter m_painter;
    std::unique_ptr<PrintCanvas> m_canvas;
    bool m_done = false;
};
