#pragma once
// The print options: which documents to print, black and white or colour, and the printer; or save the
// documents as a PDF instead. Created once; the options keep the user's last choice for the whole run.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TPrintDlg : public QDialog {
    Q_OBJECT
public:
    // The result with which "Guardar PDF…" closes the dialog, beside QDialog's Accepted and Rejected.
    static constexpr int SavePdfResult = 2;

    explicit TPrintDlg(QWidget* owner = nullptr);

    bool PrintReportChosen() const;
    bool PrintInterpretationChosen() const;
    bool ColourChosen() const;
    // What the user does with the two check boxes and the two radio buttons.
    void ChooseDocuments(bool report, bool interpretation);
    void ChooseColour(bool colour);

    // Lists the queues (default first), keeping the earlier choice while it still exists. Without any
    // queue there is nothing to print on, but a PDF can still be saved.
    void SetQueues(const QStringList& queues);
    // The queues as the drop-down lists them.
    QStringList Queues() const;
    // Empty when there is no queue.
    QString ChosenQueue() const;
    // Picks a listed queue, as the user does in the drop-down; a name not listed changes nothing.
    void SelectQueue(const QString& queue);
    // Whether OK and "Guardar PDF…" can be pressed.
    bool PrintEnabled() const;
    bool SaveEnabled() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UpdateButtons();

    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* SaveBtn = nullptr;
    QLabel* PrinterLabel = nullptr;
    QComboBox* PrinterBox = nullptr;
    bool noQueue = false; // known only once the queues were listed
};

extern TPrintDlg* PrintDlg;
