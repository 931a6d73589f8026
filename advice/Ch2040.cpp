#include "Ch2040.h"

TDlg2040* Dlg2040 = nullptr;

TDlg2040::TDlg2040(QWidget* owner)
    : QDialog(owner) {}
