#pragma once
// A reusable pie chart: text lines "number label" become sectors, counterclockwise from three o'clock,
// the first one pulled out, each labelled inside the pie.

#include "core/chart/PieGeometry.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class QListWidget;
class QPainter;

// What one accepted line carries: the object attached to the source line (not owned; reads as null once
// that object is gone) and the line's number.
struct LineRecord {
    QPointer<QObject> object;
    double value = 0.0;
};

// Lines in the order they were added (equal lines allowed), each with its own record. The list owns the
// records: emptying or destroying it releases them.
class ValueLines {
public:
    std::size_t count() const { return m_lines.size(); }
    bool isEmpty() const { return m_lines.empty(); }
    const QString& strings(std::size_t i) const { return m_lines[i].text; }
    const LineRecord& records(std::size_t i) const { return m_lines[i].record; }
    void add(QString text, LineRecord record) { m_lines.push_back({std::move(text), std::move(record)}); }
    void clear() { m_lines.clear(); }

private:
    struct Line {
        QString text;
        LineRecord record;
    };
    std::vector<Line> m_lines;
};

// A source line for loadValues(): its text and an optional object to attach.
struct SourceLine {
    QString text;
    QObject* object = nullptr;
};

// The text without leading and trailing space characters; tabs and other blanks stay.
QString trimSpaces(const QString& text);
// A line's number: optional sign, digits, optional fraction after a point, optional exponent, with the
// point as separator in every locale. Anything else, and a number too large for a double, gives none; a
// number too small for one gives zero.
std::optional<double> parseNumber(QStringView text);
// The label of a stored line: what follows its first blank, trimmed; empty when it has no blank.
QString labelOf(const QString& line);

class PieChart : public QWidget {
    Q_OBJECT
public:
    explicit PieChart(QWidget* owner = nullptr);
    ~PieChart() override;

    // Bits per pixel of the display, sampled whenever the third colour is set; below 16 the sectors take the
    // plain colours that a palette display can show. Shared by all charts.
    static inline std::int16_t displayBitsPerPixel = 0;

    // Replaces the whole content. Lines whose part before the first blank is no number are skipped.
    void loadValues(std::span<const SourceLine> lines);
    void loadValues(const QStringList& lines);

    const ValueLines& values() const { return m_values; }
    double total() const { return m_total; }

    // Mirrors the accepted lines from the next loadValues() on, each item with its object as Qt::UserRole
    // data. Not owned.
    QListWidget* listBox() const;
    void setListBox(QListWidget* listBox);

    // The object of the sector last double-clicked while someone listened to doubleClicked().
    QObject* selectedObject() const { return m_selectedObject; }

    std::int16_t mouseDownX() const { return m_mouseDownX; }
    std::int16_t mouseDownY() const { return m_mouseDownY; }

    QColor colour1() const { return m_colours[0]; }
    QColor colour2() const { return m_colours[1]; }
    QColor colour3() const { return m_colours[2]; }
    QColor colour4() const { return m_colours[3]; }
    QColor colour5() const { return m_colours[4]; }
    QColor colour6() const { return m_colours[5]; }
    void setColour1(const QColor& colour);
    void setColour2(const QColor& colour);
    void setColour3(const QColor& colour);
    void setColour4(const QColor& colour);
    void setColour5(const QColor& colour);
    void setColour6(const QColor& colour);

    // For screen readers: the name of each colour slot (the first colour first), the text read while the
    // chart is hidden, and what a drawn sector reads: its colour's name (the colour's RGB name where none was
    // given) and its line's number rounded to a whole percent, "Dieta 5 %".
    void setColourNames(const QStringList& names);
    void setHiddenText(const QString& text) { m_hiddenText = text; }
    const QString& hiddenText() const { return m_hiddenText; }
    // The lines that draw a sector at the current size, in drawing order.
    std::vector<std::size_t> drawnLines() const;
    int sectorCount() const { return static_cast<int>(drawnLines().size()); }
    QString sectorText(int sector) const;

    // Draws the chart with `canvas`, as the paint event does; nothing else is drawn, not even a background.
    void paint(QPainter& canvas);

signals:
    // A double-click hit a sector; selectedObject() is that sector's object. A slot may reload, disconnect
    // or delete the chart.
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    enum class Mode { Sector, Label };

    // Alive for one paint only.
    struct PaintState {
        QPainter* canvas = nullptr;
        QPoint centre;
        QPoint p;
        double c = 0.0;
        PieGeometry::Step step;
        int colourIndex = 0;
    };

    void setColour(std::size_t index, const QColor& colour);
    void recordMouseDown(const QMouseEvent& event);
    void drawSectors();
    void drawLabels();
    void advanceSector(double value, const QString& label, Mode mode);
    void drawSector();
    void drawLabel(const QString& label);

    ValueLines m_values;
    QPointer<QListWidget> m_listBox;
    std::int16_t m_mouseDownX = 0;
    std::int16_t m_mouseDownY = 0;
    double m_total = 0.0;
    std::array<QColor, PieGeometry::ColourCount> m_colours;
    QPointer<QObject> m_selectedObject;
    PaintState m_paint;
    QStringList m_colourNames;
    QString m_hiddenText;
};
