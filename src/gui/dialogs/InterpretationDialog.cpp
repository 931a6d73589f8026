#include "gui/dialogs/InterpretationDialog.h"

#include "core/text/Fonts.h"
#include "gui/desktop/ScreenCentre.h"
#include "gui/dialogs/Ch0020.h"
#include "gui/dialogs/Ch2040.h"
#include "gui/dialogs/Ch4060.h"
#include "gui/dialogs/Ch6080.h"
#include "gui/dialogs/Ch80100.h"

#include <QCoreApplication>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextLayout>

InterpretationDialog* Advice = nullptr;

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

InterpretationDialog::InterpretationDialog(QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("Advice"));
    setWindowTitle(QStringLiteral(" Interpretación preliminar y medidas propuestas"));
    setFixedSize(AdviceLayout::ClientWidth, AdviceLayout::ClientHeight);

    MemoAdvice = new QPlainTextEdit(this);
    MemoAdvice->setObjectName(QStringLiteral("MemoAdvice"));
    MemoAdvice->setGeometry(AdviceLayout::MemoAdvice);
    MemoAdvice->setReadOnly(true);
    MemoAdvice->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoAdvice->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MemoAdvice->setFont(Fonts::SerifPixels(AdviceLayout::MemoFontPixels));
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

void InterpretationDialog::Prepare(const std::array<QString, 10>& factorTexts, double greenShare) {
    const AdviceText::FactorValues values = AdviceText::ValuesFromTexts(factorTexts);
    QStringList lines;
    AssembleAdvice(AdviceText::RiskBand(greenShare), values, lines);
    // One block per stored line: empty lines and trailing spaces come through unchanged.
    MemoAdvice->setPlainText(lines.join(QLatin1Char('\n')));
}

QStringList InterpretationDialog::AdviceLines() const {
    QStringList lines;
    for (QTextBlock block = MemoAdvice->document()->begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    return lines;
}

QStringList WrappedLines(const QStringList& lines, const QFont& font, const QTextOption& option,
                         qreal width) {
    QStringList shown;
    for (const QString& line : lines) {
        QTextLayout layout(line, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine piece = layout.createLine(); piece.isValid(); piece = layout.createLine())
            piece.setLineWidth(width);
        layout.endLayout();
        if (layout.lineCount() == 0) shown.append(line);
        for (int i = 0; i < layout.lineCount(); ++i)
            shown.append(line.mid(layout.lineAt(i).textStart(), layout.lineAt(i).textLength()));
    }
    return shown;
}

QStringList InterpretationDialog::DisplayedLines() const {
    // The box wraps each block at its viewport's width less the document margin on both sides. A box that
    // was never shown has not placed its viewport yet; its resize does, as showing would.
    if (!MemoAdvice->testAttribute(Qt::WA_WState_Visible)) {
        QResizeEvent resize(MemoAdvice->size(), QSize());
        QCoreApplication::sendEvent(MemoAdvice, &resize);
    }
    const QTextDocument* document = MemoAdvice->document();
    const qreal width = MemoAdvice->viewport()->width() - 2 * document->documentMargin();
    return WrappedLines(AdviceLines(), MemoAdvice->font(), document->defaultTextOption(), width);
}

void InterpretationDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(this);
    OKBtn->setFocus(Qt::OtherFocusReason);
}
