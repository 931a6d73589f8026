#pragma once
// The print options: which documents to print, black and white or colour, and the printer; or save the
// documents as a PDF instead. Created once; the options keep the user's last choice for the whole run.
#include "print/CupsClient.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class PrintOptionsDialog : public QDialog {
    Q_OBJECT
public:
    // The result with which "Guardar PDF…" closes the dialog, beside QDialog's Accepted and Rejected.
    static constexpr int SavePdfResult = 2;

    explicit PrintOptionsDialog(QWidget* owner = nullptr);

    bool PrintReportChosen() const;
    bool PrintInterpretationChosen() const;
    // False also while the chosen queue prints black and white only, whatever the user chose.
    bool ColourChosen() const;
    // What the user does with the two check boxes and the two radio buttons. A colour choice made while a
    // black-and-white queue is chosen takes effect once a colour queue is chosen.
    void ChooseDocuments(bool report, bool interpretation);
    void ChooseColour(bool colour);

    // Lists the queues (default first), keeping the earlier choice while it still exists. Without any
    // queue there is nothing to print on, but a PDF can still be saved. A stopped queue is listed, marked,
    // and cannot be printed on while chosen.
    void SetQueueStates(const std::vector<Cups::QueueState>& queues);
    // Every queue ready and in colour.
    void SetQueues(const QStringList& queues);
    // A listed queue that could not be asked about: marked like a stopped one, with the reason.
    void MarkQueueUnavailable(const QString& queue, const QString& reason);
    // The queue names as the drop-down lists them.
    QStringList Queues() const;
    // Empty when there is no queue.
    QString ChosenQueue() const;
    // Why the chosen queue cannot print now; empty when it can.
    QString ChosenQueueProblem() const;
    bool ChosenQueueStopped() const;
    // Picks a listed queue, as the user does in the drop-down; a name not listed changes nothing.
    void SelectQueue(const QString& queue);
    // Whether OK and "Guardar PDF…" can be pressed.
    bool PrintEnabled() const;
    bool SaveEnabled() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Listed {
        Cups::QueueState state;
        QString problem; // why it cannot print now; empty when it can
    };
    void UpdateButtons();
    void ShowChosenQueue();
    void ShowItem(int index);
    const Listed* Chosen() const;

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
    std::vector<Listed> listed; // in the drop-down's order
    bool noQueue = false;       // known only once the queues were listed
    bool colourWanted = false;  // the user's choice, kept while a black-and-white queue is chosen
};

extern PrintOptionsDialog* PrintDlg;
