#include "Ch80100.h"

TDlg80100* Dlg80100 = nullptr;

TDlg80100::TDlg80100(QWidget* owner)
    : QDialog(owner) {}
