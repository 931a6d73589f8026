#include "Advicedl.h"

TAdvice* Advice = nullptr;

TAdvice::TAdvice(QWidget* owner)
    : QDialog(owner) {
    setWindowTitle(QStringLiteral(" Interpretación preliminar y medidas propuestas"));
    setFixedSize(629, 490);
}

void TAdvice::Prepare(const std::array<QString, 10>&, double) {}

void PrintInterpretation(const QString&, const QString&, const QString&, const QString&) {}
