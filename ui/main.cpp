/*
 * Starts Qt and returns Run's exit code.
 */
#include "WindowSet.h"

#include <QApplication>

int main(int /*argc*/, char** argv) {
    // Must outlive the widgets, which Run deletes.
    const auto app = WindowSet::MakeApplication(argv[0]);
    return WindowSet::Run();
}
