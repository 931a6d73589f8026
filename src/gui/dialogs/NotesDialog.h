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
    void commentsKeyReleased();
    void updatePageCounter();

    QFrame* m_frame;
    QLabel* m_nameLabel;
    QLabel* m_idLabel;
    QFrame* m_nameRule;
    QFrame* m_divider;
    QLabel* m_dateLabel;
    QLabel* m_examinerLabel;
    QFrame* m_commentsRule;
    QLineEdit* m_nameEdit;
    QLineEdit* m_idEdit;
    QLineEdit* m_dateEdit;
    QLineEdit* m_examinerEdit;
    QLabel* m_pageLabel;
    CommentsEdit* m_commentsEdit;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};

extern NotesDialog* PatientIdent;
