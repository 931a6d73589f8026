#pragma once
// Every dialog of the program opens in the middle of the screen; this is the one place that says where.
class QWidget;

// Moves `window`, frame included, to the centre of the whole screen it is on (or of the primary screen).
void CentreOnScreen(QWidget* window);
