/*
 * Shows the interpretation for a set of factor scores and hands the same lines on for printing.
 * Prepare turns the texts into scores and the green share into a band, AssembleAdvice collects the
 * lines, and the memo box keeps them. Printing reads that box back, so it gives what the last
 * Prepare put there.
 */
#include "Advicedl.h"

#include "InterpretationPage.h"

#include "Ch0020.h"
#include "Ch2040.h"
#include "Ch4060.h"
#include "Ch6080.h"
#include "Ch80100.h"
#include "Fonts.h"
#include "ScreenCentre.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTextBlock>

TAdvice* Advice = nullptr;

// A band's window appends the text if its pointer is set, and the return then keeps the lines from
// being appended twice. A null pointer leads through the break to the direct call at the end, so
// the windows need not exist.
void AssembleAdvice(AdviceText::Band band, const AdviceText::FactorValues& values, QStringList& target) {
    using AdviceText::Band;
    switch (band) {
    case Band::Band0020:
        if (Dlg0020) {
            Dlg0020->Advice0020(values, target);
            return;
        }
        break;
    case Band::Band2040:
        if (Dlg2040) {
            Dlg2040->Advice2040(values, target);
            return;
        }
        break;
    case Band::Band4060:
        if (Dlg4060) {
            Dlg4060->Advice4060(values, target);
            return;
        }
        break;
    case Band::Band6080:
        if (Dlg6080) {
            Dlg6080->Advice6080(values, target);
            return;
        }
        break;
    case Band::Band80100:
        if (Dlg80100) {
            Dlg80100->Advice80100(values, target);
            return;
        }
        break;
    }
    AdviceText::Assemble(band, values, target);
}

TAdvice::TAdvice(QWidget* owner)
    : QDialog(owner) {
    setWindowTitle(QStringLiteral(" Interpretación preliminar y medidas propuestas"));
    // The children sit at absolute positions with no layout to move them, so the size must not
    // change.
    setFixedSize(AdviceLayout::ClientWidth, AdviceLayout::ClientHeight);

    MemoAdvice = new QPlainTextEdit(this);
    MemoAdvice->setObjectName(QStringLiteral("MemoAdvice"));
    MemoAdvice->setGeometry(AdviceLayout::MemoAdvice);
    MemoAdvice->setReadOnly(true);
    MemoAdvice->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoAdvice->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MemoAdvice->setFont(Fonts::SerifPixels(AdviceLayout::MemoFontPixels));
    // This is a copy: the new colours take effect only through the setPalette call below.
    QPalette memoPalette = MemoAdvice->palette();
    memoPalette.setColor(QPalette::Base, memoPalette.color(QPalette::Button));
    memoPalette.setColor(QPalette::Text, Qt::black);
    MemoAdvice->setPalette(memoPalette);

    OKBtn = new QPushButton(QStringLiteral("De acuerdo"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(AdviceLayout::OKBtn);
    OKBtn->setFont(Fonts::SansPixels(AdviceLayout::ButtonFontPixels));
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void TAdvice::Prepare(const std::array<QString, 10>& factorTexts, double greenShare) {
    const AdviceText::FactorValues values = AdviceText::ValuesFromTexts(factorTexts);
    // The assembling appends, so each call starts from an empty list, and setPlainText then
    // replaces the earlier text as a whole.
    QStringList lines;
    AssembleAdvice(AdviceText::RiskBand(greenShare), values, lines);
    // One block per stored line: empty lines and trailing spaces come through unchanged.
    MemoAdvice->setPlainText(lines.join(QLatin1Char('\n')));
}

QStringList TAdvice::AdviceLines() const {
    // A text document has at least one block even when empty, so an empty box gives one empty
    // line, not an empty list.
    QStringList lines;
    for (QTextBlock block = MemoAdvice->document()->begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    return lines;
}

void TAdvice::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(this);
    OKBtn->setFocus(Qt::OtherFocusReason);
}

// A failure is reported in a message box by the print subsystem itself.
void PrintInterpretation(const QString& name, const QString& idNumber, const QString& date,
                         const QString& examiner) {
    // Without the window the list is empty and the last argument null, but the print call is still
    // made.
    const QStringList lines = Advice ? Advice->AdviceLines() : QStringList();
    PrintInterpretationDocument(lines, name, idNumber, date, examiner, Advice);
}
