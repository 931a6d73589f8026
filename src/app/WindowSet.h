#pragma once
// Start-up and end of the program: the model's initial state, the splash picture, and the eleven windows
// created once in a fixed order, each reachable through its own global.

#include <memory>

class QApplication;

namespace WindowSet {

// The application object, told only the program's name: the program has no command line, so none of Qt's
// own options (-reverse, -style, -platform ...) applies, while Qt's environment variables (QT_QPA_PLATFORM,
// QT_SCALE_FACTOR ...) still do. Qt's texts are Spanish from the start, and the design fonts map to their
// substitutes (the print faces are opened by ensureWindows()). One at a time.
std::unique_ptr<QApplication> makeApplication(const char* programName);

// The model's initial state, then the splash on the screen at once, then Form1 (whose creation already
// computes and refreshes the chart), then the program's icon for every window made so far. The application
// object must exist. The windows not shown at start follow on the event loop's first turn after Form1's first
// paint, or sooner through ensureWindows().
void create();

// AboutBox, HelpBox1, PatientIdent, Dlg0020, Advice, Dlg2040, Dlg4060, Dlg6080, Dlg80100 and PrintDlg, in
// that order, unless they exist already; then the print faces are opened for the run. Every command of Form1
// that shows or reads one of them calls it first. Does nothing before create() or after release().
void ensureWindows();

// Releases every window, the splash included, last created first, and clears their globals.
void release();

// Create, show the main window maximized, run the event loop until the main window closes, Release.
int run();

} // namespace WindowSet
