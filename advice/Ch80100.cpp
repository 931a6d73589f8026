/*
 * Fills the Band80100 window with its pages; Advice80100 appends from AdviceText to the caller's
 * list, independently of the notebook.
 */
#include "Ch80100.h"

#include "AdviceStore.h"

TDlg80100* Dlg80100 = nullptr;

TDlg80100::TDlg80100(QWidget* owner)
    : QDialog(owner) {
    setWindowTitle(QStringLiteral("Chance 80100"));
    TabbedNotebook1 = AdviceStore::BuildPages(*this, AdviceText::Band::Band80100);
}

void TDlg80100::Advice80100(const AdviceText::FactorValues& values, QStringList& target) const {
    AdviceText::Assemble(AdviceText::Band::Band80100, values, target);
}
