#pragma once
// The never-shown window of a paragraph store: one notebook page per paragraph, captioned with its key,
// holding the paragraph's lines in a read-only box named after the key.

#include "AdviceText.h"

class QDialog;
class QTabWidget;

namespace AdviceStore {

// Fills the store window with the band's pages and returns its notebook.
QTabWidget* BuildPages(QDialog& store, AdviceText::Band band);

} // namespace AdviceStore
