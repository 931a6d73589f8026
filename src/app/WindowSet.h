#pragma once
// Start-up and end of the program: the splash picture, the model's initial state, and the eleven windows
// created once in a fixed order, each reachable through its own global.

#include <QStringList>

#include <functional>
#include <memory>

class QApplication;
class QWidget;

namespace WindowSet {

// The application object, told only the program's name: the program has no command line, so none of Qt's
// own options (-reverse, -style, -platform ...) applies, while Qt's environment variables (QT_QPA_PLATFORM,
// QT_SCALE_FACTOR ...) still do. Qt's texts are Spanish from the start, and the design fonts map to their
// substitutes (the print faces are opened by ensureWindows()). One at a time.
std::unique_ptr<QApplication> makeApplication(const char* programName);

// SplashForm, on the screen at once; `whilePainting` runs once its window is up, before it is painted.
std::unique_ptr<QWidget> showSplash(const std::function<void()>& whilePainting = {});

// The program as its main runs it: the application, `withApplication` if given, the splash, then the
// windows module from the first of `modulePlaces` that exists (the program's own places when empty), which
// runs to the program's end. When the module cannot serve, a message box says why and the result is 1.
// Sets *endedBy to the signal that ended the program, or 0. These three are the program's own
// (ProgramStart.cpp); the rest is in the module.
int runProgram(const char* programName, const QStringList& modulePlaces, int* endedBy,
               const std::function<void()>& withApplication = {});

// The shown splash becomes the first window of the set; then the model's initial state, then Form1 (whose
// creation already computes and refreshes the chart), then the program's icon for every window made so far.
// The windows not shown at start follow on the event loop's first turn after Form1's first paint, or
// sooner through ensureWindows().
void create(std::unique_ptr<QWidget> splash);

// AboutBox, HelpBox1, PatientIdent, Dlg0020, Advice, Dlg2040, Dlg4060, Dlg6080, Dlg80100 and PrintDlg, in
// that order, unless they exist already; then the print faces are opened for the run. Every command of Form1
// that shows or reads one of them calls it first. Does nothing before create() or after release().
void ensureWindows();

// Releases every window, the splash included, last created first, and clears their globals.
void release();

// Create, show the main window maximized, run the event loop until the main window closes, Release.
int run(std::unique_ptr<QWidget> splash);

} // namespace WindowSet
