/*
 * Fills the Band2040 window with its pages; Advice2040 asks AdviceText for the lines again instead
 * of using the notebook.
 */
#include "Ch2040.h"

#include "AdviceStore.h"

TDlg2040* Dlg2040 = nullptr;

TDlg2040::TDlg2040(QWidget* owner)
    : QDialog(owner) {
    setWindowTitle(QStringLiteral("Dlg2040"));
    TabbedNotebook1 = AdviceStore::BuildPages(*this, AdviceText::Band::Band2040);
}

void TDlg2040::Advice2040(const AdviceText::FactorValues& values, QStringList& target) const {
    AdviceText::Assemble(AdviceText::Band::Band2040, values, target);
}
