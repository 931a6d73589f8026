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
    bool run(PatientNotes& notes);
    // What New does to the page counter.
    void resetPageCounter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void sMemo1KeyUp();
    void updatePageCounter();

    QFrame* m_bevel1;
    QLabel* m_label1;
    QLabel* m_label2;
    QFrame* m_bevel5;
    QFrame* m_bevel4;
    QLabel* m_label3;
    QLabel* m_label4;
    QFrame* m_bevel3;
    QLineEdit* m_edit1;
    QLineEdit* m_edit2;
    QLineEdit* m_edit3;
    QLineEdit* m_edit4;
    QLabel* m_label6;
    CommentsEdit* m_sMemo1;
    QPushButton* m_okBtn;
    QPushButton* m_cancel;
};

extern NotesDialog* PatientIdent;
