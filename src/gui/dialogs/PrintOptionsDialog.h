#pragma once
// The print options: which documents to print, black and white or colour, and the printer; or save the
// documents as a PDF instead. Created once; the options keep the user's last choice for the whole run.
#include "core/report/PrintChoices.h"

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

    bool printReportChosen() const;
    bool printInterpretationChosen() const;
    // False also while the chosen queue prints black and white only, whatever the user chose.
    bool colourChosen() const;
    // What the user does with the two check boxes and the two radio buttons. A colour choice made while a
    // black-and-white queue is chosen takes effect once a colour queue is chosen.
    void chooseDocuments(bool report, bool interpretation);
    void chooseColour(bool colour);

    // Lists the queues (default first), keeping the earlier choice while it still exists. Without any
    // queue there is nothing to print on, but a PDF can still be saved. A stopped queue is listed, marked,
    // and cannot be printed on while chosen.
    void setQueueStates(const std::vector<Cups::QueueState>& queues);
    // Every queue ready and in colour.
    void setQueues(const QStringList& queues);
    // A listed queue that could not be asked about: marked like a stopped one, with the reason.
    void markQueueUnavailable(const QString& queue, const QString& reason);
    // The queue names as the drop-down lists them.
    QStringList queues() const;
    // Empty when there is no queue.
    QString chosenQueue() const;
    // Why the chosen queue cannot print now; empty when it can.
    QString chosenQueueProblem() const;
    bool chosenQueueStopped() const;
    // Picks a listed queue, as the user does in the drop-down; a name not listed changes nothing.
    void selectQueue(const QString& queue);
    // Whether OK and "Guardar PDF…" can be pressed.
    bool printEnabled() const;
    bool saveEnabled() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Listed {
        Cups::QueueState state;
        QString problem; // why it cannot print now; empty when it can
    };
    void updateButtons();
    void showChosenQueue();
    void showItem(int index);
    const Listed* chosen() const;

    QGroupBox* m_optionsBox = nullptr;
    QCheckBox* m_reportCheck = nullptr;
    QCheckBox* m_interpretationCheck = nullptr;
    QRadioButton* m_blackAndWhiteRadio = nullptr;
    QRadioButton* m_colourRadio = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QLabel* m_printerLabel = nullptr;
    QComboBox* m_printerBox = nullptr;
    std::vector<Listed> m_listed; // in the drop-down's order
    bool m_noQueue = false;       // known only once the queues were listed
    bool m_colourWanted = false;  // the user's choice, kept while a black-and-white queue is chosen
};

extern PrintOptionsDialog* PrintDlg;
