/*
 * Fills the Band6080 window with its pages; Advice6080 assembles from AdviceText, so edits to the
 * pages would not reach it.
 */
#include "Ch6080.h"

#include "AdviceStore.h"

TDlg6080* Dlg6080 = nullptr;

TDlg6080::TDlg6080(QWidget* owner)
    : QDialog(owner) {
    setWindowTitle(QStringLiteral("Chance 6080"));
    TabbedNotebook1 = AdviceStore::BuildPages(*this, AdviceText::Band::Band6080);
}

void TDlg6080::Advice6080(const AdviceText::FactorValues& values, QStringList& target) const {
    AdviceText::Assemble(AdviceText::Band::Band6080, values, target);
}
