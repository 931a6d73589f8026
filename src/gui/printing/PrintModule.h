#pragma once
// Finding and opening the print module: next to the program in the build tree, in the program's private
// library folder once installed.
#include "gui/printing/PrintService.h"

#include <QString>
#include <QStringList>

namespace PrintModule {

// The module's file name.
QString fileName();
// Where the program looks for it, in order.
QStringList places();
// Opens the module the first time; while it cannot be opened, throws PrintFailure saying why and the
// next call tries again.
PrintService& service();
// The module once opened, otherwise nullptr; never opens it.
PrintService* loaded();
// Tests: the file opened from the next service() on instead of the program's places; empty restores them.
void useFileForTests(const QString& path);

} // namespace PrintModule
