#include "Printval.h"

TPrintDlg* PrintDlg = nullptr;

TPrintDlg::TPrintDlg(QWidget* owner)
    : QDialog(owner) {
    setWindowTitle(QStringLiteral(" Imprimir"));
    setFixedSize(377, 218);
}
