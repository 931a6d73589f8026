#pragma once
// Every dialog of the program opens in the middle of the screen; this is the one place that says where.
class QWidget;

// Moves `window` so that its client area is centred on the whole screen it is on (or on the primary
// screen), the same on every opening; its size stays.
void centreOnScreen(QWidget* window);
