/*
 * Defines the shared dialog pointer, null until assigned, and a dialog the user cannot resize.
 */
#include "InputId.h"

TPatientIdent* PatientIdent = nullptr;

TPatientIdent::TPatientIdent(QWidget* owner)
    : QDialog(owner) {
    setWindowTitle(QStringLiteral(" Notas"));
    setFixedSize(707, 493);
}

bool TPatientIdent::Run(TPatientNotes&) {
    return false;
}
void TPatientIdent::ResetPageCounter() {}
