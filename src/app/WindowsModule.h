#pragma once
// The windows (the main window, its dialogs and the print command) are a module of their own, which the
// program opens while its splash goes up: the picture does not wait for the dynamic linking of the rest.
// It sits beside the program in the build tree and beside the print module once installed.
#include <QString>
#include <QStringList>

#include <future>

class QWidget;

namespace WindowsModule {

inline constexpr int Version = 1;
// The module's version, which must be Version.
using VersionFunction = int (*)();
// Takes the shown splash over as the first window of the set and runs the program to its end (see
// WindowSet::run); returns the exit code and sets `*endedBy` to the signal that ended it, or 0.
using RunFunction = int (*)(QWidget* splash, int* endedBy);
inline constexpr char VersionSymbol[] = "velantro_windows_module_version";
inline constexpr char RunSymbol[] = "velantro_windows_module_run";

struct Opened {
    // Null when the module cannot serve; `fault` then says why, in Spanish.
    RunFunction run = nullptr;
    QString fault;
};

// The module's file name.
QString fileName();
// Where the program looks for it, in order.
QStringList places();
// The first of `candidates` that exists, opened and kept for the run.
Opened open(const QStringList& candidates = places());
// open(candidates) on a thread of its own, begun now; without a thread to be had, it runs when the result
// is asked for.
std::future<Opened> openAhead(QStringList candidates);

} // namespace WindowsModule
