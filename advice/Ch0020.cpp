/*
 * Fills the Band0020 window with its pages; Advice0020 takes its lines straight from AdviceText
 * and does not read those pages.
 */
#include "Ch0020.h"

#include "AdviceStore.h"

TDlg0020* Dlg0020 = nullptr;

TDlg0020::TDlg0020(QWidget* owner)
    : QDialog(owner) {
    setWindowTitle(QStringLiteral("Chance 0020"));
    TabbedNotebook1 = AdviceStore::BuildPages(*this, AdviceText::Band::Band0020);
}

void TDlg0020::Advice0020(const AdviceText::FactorValues& values, QStringList& target) const {
    AdviceText::Assemble(AdviceText::Band::Band0020, values, target);
}
