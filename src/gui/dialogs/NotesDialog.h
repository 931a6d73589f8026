#pragma once
// The notes dialog: patient name, identification number, date, examiner and free comments, with the
// printed page the caret is on.
#include "core/case/PatientNotes.h"

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class CommentsEdit;

class NotesDialog : public QDialog {
    Q_OBJECT
public:
    explicit NotesDialog(QWidget* owner = nullptr);

    // Loads the dialog from the record, shows it modally and, on OK, stores its entries back.
    // Returns true when the user confirmed.
    bool Run(PatientNotes& notes);
    // What New does to the page counter.
    void ResetPageCounter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void SMemo1KeyUp();
    void UpdatePageCounter();

    QFrame* Bevel1;
    QLabel* Label1;
    QLabel* Label2;
    QFrame* Bevel5;
    QFrame* Bevel4;
    QLabel* Label3;
    QLabel* Label4;
    QFrame* Bevel3;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLabel* Label6;
    CommentsEdit* SMemo1;
    QPushButton* OKBtn;
    QPushButton* Cancel;
};

extern NotesDialog* PatientIdent;
