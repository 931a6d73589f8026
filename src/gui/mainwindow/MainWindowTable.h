#pragma once
// The main window's controls as one table: what each control is, whose child it is, where it sits, what it
// says and which hint it carries. The window is built row by row in the table's order, so a control lies
// above those made before it in the same parent.
#include "core/chart/MainWindowGeometry.h"

#include <QColor>
#include <QHash>
#include <QKeySequence>
#include <QString>

#include <vector>

class QWidget;

namespace MainWindowTable {

enum class Kind { Panel, Bevel, Label, Edit, SpinButton, SpeedButton, Combo, Shape, Pie, Memo };

// A panel's bevel.
enum class Bevel { None, Raised, Lowered };

// Whether the control carries a hint of its own, and whether a hint window shows for it.
enum class Hint { None, Shown, Silent };

enum Option : unsigned {
    Wrap = 1,      // a label that breaks its text over lines within its fixed size
    TopAlign = 2,  // a label's text at the top left of its box
    Centred = 4,   // a label's text centred in its box
    PlainText = 8, // a label showing what the user typed, which is never markup
    Disabled = 16, // disabled in the design
};

struct Control {
    QString name;
    Kind kind;
    QString parent{}; // empty: the window's client area
    // A zero width and height: the control takes the size of its text.
    MainWindowGeometry::Rect place{0, 0, 0, 0};
    int fontPixels = 0; // 0: the parent's font
    // A label's caption, an edit's start text, a memo's lines, a speed button's glyph.
    QString text{};
    QString hint{};
    Hint hintDisplay = Hint::None;
    Bevel bevel = Bevel::None;
    unsigned options = 0;
    QColor brush{}, pen{};   // a swatch's design colours; an invalid pen is a black one
    QKeySequence shortcut{}; // a speed button's key, which works only while the button is enabled
};

// The key that takes the focus to the chart, which reads its sectors.
QKeySequence chartKey();

// Every control of the main window, in the order of creation.
const std::vector<Control>& controlTable();

using Widgets = QHash<QString, QWidget*>;

// Builds the table's controls under client, gives each its name, place, font, text and hint, arranges the
// three regions in client and sets the tab order; returns the controls by name.
Widgets build(QWidget* client);

// Gives every control of the table that has one its hint and hint display.
void giveHints(const Widgets& controls);

// Names and descriptions for screen readers where a control has no caption of its own to be read by.
// Runs after the hints, whose displayed text is also a control's description.
void describeForScreenReaders(const Widgets& controls);

} // namespace MainWindowTable
