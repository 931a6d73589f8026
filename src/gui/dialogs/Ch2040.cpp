/*
 * Passes the caller's scores and list to AdviceText::assemble with the band fixed to Band2040,
 * whatever the values are.
 */
#include "gui/dialogs/Ch2040.h"

TDlg2040* Dlg2040 = nullptr;

TDlg2040::TDlg2040(QWidget* owner)
    : AdviceStoreWindow(AdviceText::Band::Band2040, QStringLiteral("Dlg2040"), owner) {
    setObjectName(QStringLiteral("Dlg2040"));
}

void TDlg2040::advice2040(const AdviceText::FactorValues& values, QStringList& target) const {
    AdviceText::assemble(AdviceText::Band::Band2040, values, target);
}
