#pragma once
// Fixed texts of the main window that the shared text table does not hold.

#include <QString>

#include <array>

namespace MainWindowTexts {

// What the identification block shows for a field left empty in the notes dialog, in the order of the
// block's lines: "Name", "Ident.No.", "Date", "Examiner".
extern const std::array<QString, 4> EmptyIdentWords;

} // namespace MainWindowTexts
