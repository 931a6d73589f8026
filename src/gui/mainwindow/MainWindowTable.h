#pragma once
// The main window's controls as one table: what each control is, whose child it is, where it sits, what it
// says and which hint it carries. The window is built row by row in the table's order, so a control lies
// above those made before it in the same parent. Each row fills its own typed slot of MainWindowControls as
// it is built: the window reaches its controls through those slots, never by name.
#include "core/chart/MainWindowGeometry.h"

#include <QColor>
#include <QKeySequence>
#include <QString>

#include <array>
#include <cstddef>
#include <functional>
#include <variant>
#include <vector>

class PieChart;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QWidget;
class SpinButton;
class Swatch;

// Every control of the main window by its role; the comments give the object names.
struct MainWindowControls {
    QFrame* toolbar = nullptr;                 // Panel3
    QToolButton* exitButton = nullptr;         // SpeedButton1
    QToolButton* newButton = nullptr;          // SpeedButton4
    QToolButton* aboutButton = nullptr;        // SpeedButton2
    QToolButton* helpButton = nullptr;         // SpeedButton3
    QToolButton* notesButton = nullptr;        // SpeedButton8
    QToolButton* adviceButton = nullptr;       // SpeedButton5
    QToolButton* printButton = nullptr;        // SpeedButton7
    QFrame* settingsPanel = nullptr;           // Panel5
    QLabel* areaCaption = nullptr;             // Label22
    QComboBox* areaCombo = nullptr;            // ComboBox2: País/Area
    QLabel* groupCaption = nullptr;            // Label21
    QComboBox* groupCombo = nullptr;           // ComboBox1: Grupo
    QFrame* factorPanel = nullptr;             // Panel2
    std::array<QLabel*, 10> factorCaptions{};  // Label1..Label10
    std::array<QLabel*, 10> rangeLabels{};     // Label11..Label20
    std::array<QLineEdit*, 10> factorEdits{};  // MaskEdit1..MaskEdit10
    std::array<SpinButton*, 10> spinButtons{}; // SpinButton1..SpinButton10
    QFrame* chartArea = nullptr;               // Panel4
    QFrame* chartFrame = nullptr;              // Bevel1
    QFrame* identBlock = nullptr;              // Panel12
    std::array<QLabel*, 4> identCaptions{};    // Label33..Label36
    QFrame* legend = nullptr;                  // Panel6
    // Green, blue, red, light blue, yellow.
    std::array<QFrame*, 5> legendEntries{};    // Panel1, Panel8, Panel9, Panel10, Panel11
    std::array<Swatch*, 5> swatches{};         // Shape1..Shape5
    std::array<QLabel*, 5> legendCaptions{};   // Label23..Label27
    PieChart* chart = nullptr;                 // PieFlytt1
    QFrame* placeholder = nullptr;             // Panel7
    std::array<QLabel*, 5> placeholderLines{}; // Label28..Label32
    QPlainTextEdit* greenNote = nullptr;       // Memo1
    QPlainTextEdit* yellowNote = nullptr;      // Memo2
};

namespace MainWindowTable {

// Where a row's control goes in MainWindowControls; its type is the type of control the row makes.
template <class T> struct Slot {
    using Widget = T;
    std::function<T*&(MainWindowControls&)> at{};
};

template <class T> Slot<T> into(T* MainWindowControls::*member) {
    return {[member](MainWindowControls& c) -> T*& { return c.*member; }};
}
template <class T, std::size_t N> Slot<T> into(std::array<T*, N> MainWindowControls::*member, std::size_t i) {
    return {[member, i](MainWindowControls& c) -> T*& { return (c.*member).at(i); }};
}

// The row's slot is its kind: a panel or bevel, label, factor edit, spin button, toolbar button, setting
// combo, swatch, pie or note.
using AnySlot = std::variant<Slot<QFrame>, Slot<QLabel>, Slot<QLineEdit>, Slot<SpinButton>, Slot<QToolButton>,
                             Slot<QComboBox>, Slot<Swatch>, Slot<PieChart>, Slot<QPlainTextEdit>>;

// A frame's look: a panel's bevel, or Box for the chart's sunken frame, which lets clicks through.
enum class Bevel { None, Raised, Lowered, Box };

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
    QString name; // the design's object name
    AnySlot slot;
    Slot<QFrame> parent{}; // none: the window's client area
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

// The control a row has built into controls, or null before the build.
QWidget* widgetOf(const Control& row, const MainWindowControls& controls);
// The row's parent in controls; the client area is null.
QWidget* parentOf(const Control& row, const MainWindowControls& controls);

// The toolbar's buttons, left to right.
extern const std::array<QToolButton * MainWindowControls::*, 7> ToolbarOrder;

// The key that takes the focus to the chart, which reads its sectors.
QKeySequence chartKey();

// Every control of the main window, in the order of creation.
const std::vector<Control>& controlTable();

// Builds the table's controls under client, gives each its name, place, font, text and hint, arranges the
// three regions in client and sets the tab order.
MainWindowControls build(QWidget* client);

// Gives every control of the table that has one its hint and hint display.
void giveHints(const MainWindowControls& controls);

// Names and descriptions for screen readers where a control has no caption of its own to be read by.
// Runs after the hints, whose displayed text is also a control's description.
void describeForScreenReaders(const MainWindowControls& controls);

} // namespace MainWindowTable
