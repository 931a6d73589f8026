#pragma once
// Interpretation window (to be built).
#include <QDialog>
#include <QString>

#include <array>

class QPlainTextEdit;
class QPushButton;

class TAdvice : public QDialog {
    Q_OBJECT
public:
    explicit TAdvice(QWidget* owner = nullptr);

    // Reassembles MemoAdvice for the factor texts as the edits show them (" " for blank) and the
    // unrounded green share.
    void Prepare(const std::array<QString, 10>& factorTexts, double greenShare);

    QPlainTextEdit* MemoAdvice = nullptr;
    QPushButton* OKBtn = nullptr;
};

extern TAdvice* Advice;

// Prints the lines of MemoAdvice as a document of its own on the default printer.
void PrintInterpretation(const QString& name, const QString& idNumber, const QString& date,
                         const QString& examiner);
