/*
 * Passes the caller's scores and list to AdviceText::assemble with the band fixed to Band4060,
 * whatever the values are.
 */
#include "gui/dialogs/Ch4060.h"

TDlg4060* Dlg4060 = nullptr;

TDlg4060::TDlg4060(QWidget* owner)
    : AdviceStoreWindow(AdviceText::Band::Band4060, QStringLiteral("Chance 4060"), owner) {
    setObjectName(QStringLiteral("Dlg4060"));
}

void TDlg4060::advice4060(const AdviceText::FactorValues& values, QStringList& target) const {
    AdviceText::assemble(AdviceText::Band::Band4060, values, target);
}
