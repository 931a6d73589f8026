#pragma once
// What the program says when it cannot open its windows.
#include <QString>

namespace Texts {

extern const QString StartFailureTitle;         // "Velantro"
extern const QString WindowsModuleMissing;      // %1: where it was looked for
extern const QString WindowsModuleUnloadable;   // %1: the file, %2: the loader's reason
extern const QString WindowsModuleOtherVersion; // %1: the file, %2: its version, %3: the one wanted
extern const QString WindowsModuleIncomplete;   // %1: the file, %2: the loader's reason

} // namespace Texts
