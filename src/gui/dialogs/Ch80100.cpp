/*
 * Passes the caller's scores and list to AdviceText::assemble with the band fixed to Band80100,
 * whatever the values are.
 */
#include "gui/dialogs/Ch80100.h"

TDlg80100* Dlg80100 = nullptr;

TDlg80100::TDlg80100(QWidget* owner)
    : AdviceStoreWindow(AdviceText::Band::Band80100, QStringLiteral("Chance 80100"), owner) {
    setObjectName(QStringLiteral("Dlg80100"));
}

void TDlg80100::advice80100(const AdviceText::FactorValues& values, QStringList& target) const {
    AdviceText::assemble(AdviceText::Band::Band80100, values, target);
}
