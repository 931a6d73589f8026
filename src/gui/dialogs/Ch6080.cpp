/*
 * Passes the caller's scores and list to AdviceText::assemble with the band fixed to Band6080,
 * whatever the values are.
 */
#include "gui/dialogs/Ch6080.h"

TDlg6080* Dlg6080 = nullptr;

TDlg6080::TDlg6080(QWidget* owner)
    : AdviceStoreWindow(AdviceText::Band::Band6080, QStringLiteral("Chance 6080"), owner) {
    setObjectName(QStringLiteral("Dlg6080"));
}

void TDlg6080::advice6080(const AdviceText::FactorValues& values, QStringList& target) const {
    AdviceText::assemble(AdviceText::Band::Band6080, values, target);
}
