#pragma once
// Notes dialog (to be built).
#include "PatientNotes.h"

#include <QDialog>

class TPatientIdent : public QDialog {
    Q_OBJECT
public:
    explicit TPatientIdent(QWidget* owner = nullptr);

    // Loads the dialog from the record, shows it modally and, on OK, stores its entries back.
    // Returns true when the user confirmed.
    bool Run(TPatientNotes& notes);
    // What New does to the page counter.
    void ResetPageCounter();
};

extern TPatientIdent* PatientIdent;
