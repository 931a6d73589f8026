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
#include <functional>
#include <optional>
#include <span>
#include <vector>

class QListWidget;
class QPainter;

// What one accepted line carries: the object attached to the source line (not owned; reads as null once
// that object is gone) and the line's number.
struct TObjectAndDouble {
    QPointer<QObject> Obj;
    double Value = 0.0;
};

// Lines in the order they were added (equal lines allowed), each with its own record. The list owns the
// records: emptying or destroying it releases them.
class TStringListWithDouble {
public:
    std::size_t Count() const { return lines_.size(); }
    bool IsEmpty() const { return lines_.empty(); }
    const QString& Strings(std::size_t i) const { return lines_[i].text; }
    const TObjectAndDouble& Records(std::size_t i) const { return lines_[i].record; }
    void Add(QString text, TObjectAndDouble record) {
        lines_.push_back({std::move(text), std::move(record)});
    }
    void Clear() { lines_.clear(); }

private:
    struct Line {
        QString text;
        TObjectAndDouble record;
    };
    std::vector<Line> lines_;
};

// A source line for LoadValues: its text and an optional object to attach.
struct TTextLine {
    QString Text;
    QObject* Obj = nullptr;
};

// The text without leading and trailing space characters; tabs and other blanks stay.
QString TrimSpaces(const QString& text);
// A line's number: optional sign, digits, optional fraction after a point, optional exponent, with the
// point as separator in every locale. Anything else, and a number too large for a double, gives none; a
// number too small for one gives zero.
std::optional<double> ParseNumber(QStringView text);
// The label of a stored line: what follows its first blank, trimmed; empty when it has no blank.
QString LabelOf(const QString& line);

class PieChart : public QWidget {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* sender)>;

    explicit PieChart(QWidget* owner = nullptr);
    ~PieChart() override;

    // Bits per pixel of the display, sampled whenever Colour3 is assigned; below 16 the sectors take the
    // plain colours that a palette display can show. Shared by all charts.
    static inline std::int16_t DisplayBitsPerPixel = 0;

    // Replaces the whole content. Lines whose part before the first blank is no number are skipped.
    void LoadValues(std::span<const TTextLine> lines);
    void LoadValues(const QStringList& lines);

    const TStringListWithDouble& Values() const { return values_; }
    double Total() const { return total_; }

    // Mirrors the accepted lines from the next LoadValues on, each item with its object as Qt::UserRole
    // data. Not owned.
    QListWidget* ListBox() const;
    void SetListBox(QListWidget* listBox);

    // Called with this chart as sender after a double-click on a sector, once SelectedObject is set.
    TNotifyEvent OnDblClick;
    QObject* SelectedObject() const { return selectedObject_; }

    std::int16_t MouseDownX() const { return mouseDownX_; }
    std::int16_t MouseDownY() const { return mouseDownY_; }

    QColor Colour1() const { return colours_[0]; }
    QColor Colour2() const { return colours_[1]; }
    QColor Colour3() const { return colours_[2]; }
    QColor Colour4() const { return colours_[3]; }
    QColor Colour5() const { return colours_[4]; }
    QColor Colour6() const { return colours_[5]; }
    void SetColour1(const QColor& colour);
    void SetColour2(const QColor& colour);
    void SetColour3(const QColor& colour);
    void SetColour4(const QColor& colour);
    void SetColour5(const QColor& colour);
    void SetColour6(const QColor& colour);

    // For screen readers: the name of each colour slot (Colour1 first), the text read while the chart is
    // hidden, and what a drawn sector reads: its colour's name (the colour's RGB name where none was
    // given) and its line's number rounded to a whole percent, "Dieta 5 %".
    void SetColourNames(const QStringList& names);
    void SetHiddenText(const QString& text) { hiddenText_ = text; }
    const QString& HiddenText() const { return hiddenText_; }
    // The lines that draw a sector at the current size, in drawing order.
    std::vector<std::size_t> DrawnLines() const;
    int SectorCount() const { return static_cast<int>(DrawnLines().size()); }
    QString SectorText(int sector) const;

    // Draws the chart with `canvas`, as the paint event does; nothing else is drawn, not even a background.
    void Paint(QPainter& canvas);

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
        QPoint P;
        double c = 0.0;
        PieGeometry::Step step;
        int ColourIndex = 0;
    };

    void SetColour(std::size_t index, const QColor& colour);
    void RecordMouseDown(const QMouseEvent& event);
    void DrawSectors();
    void DrawLabels();
    void AdvanceSector(double value, const QString& label, Mode mode);
    void DrawSector();
    void DrawLabel(const QString& label);

    TStringListWithDouble values_;
    QPointer<QListWidget> listBox_;
    std::int16_t mouseDownX_ = 0;
    std::int16_t mouseDownY_ = 0;
    double total_ = 0.0;
    std::array<QColor, PieGeometry::ColourCount> colours_;
    QPointer<QObject> selectedObject_;
    PaintState paint_;
    QStringList colourNames_;
    QString hiddenText_;
};
