#pragma once
// How screen readers see the program's plain widgets where Qt's own reading misleads them: a panel is a
// grouping inside its window (Qt calls every QFrame a frame, which readers take for a window), a bevel
// line a separator, a message box an alert that says its text, and a factor box with its spin button one
// spin box.

class QLineEdit;
class QWidget;

namespace WidgetAccessible {

// Registers the interfaces with Qt's accessibility; once is enough.
void installFactory();

// Makes box and spin read as one spin box from 0 to maximum, each named by its own accessible name; a
// blank box is read as Texts::EmptyScore. Every change of the box's text is announced as a value change.
void makeSpinBox(QLineEdit* box, QWidget* spin, int maximum);

// The spin box's value: the box's score, NaN while it is blank.
double spinValue(const QLineEdit* box);

} // namespace WidgetAccessible
