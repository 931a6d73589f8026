/*
 * Passes the caller's scores and list to AdviceText::assemble with the band fixed to Band0020,
 * whatever the values are.
 */
#include "gui/dialogs/Ch0020.h"

TDlg0020* Dlg0020 = nullptr;

TDlg0020::TDlg0020(QWidget* owner)
    : AdviceStoreWindow(AdviceText::Band::Band0020, QStringLiteral("Chance 0020"), owner) {
    setObjectName(QStringLiteral("Dlg0020"));
}

void TDlg0020::advice0020(const AdviceText::FactorValues& values, QStringList& target) const {
    AdviceText::assemble(AdviceText::Band::Band0020, values, target);
}
