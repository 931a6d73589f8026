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

void assembleAdvice(AdviceText::Band band, const AdviceText::FactorValues& values, QStringList& target) {
    using AdviceText::Band;
    switch (band) {
    case Band::Band0020:
        if (Dlg0020) {
            Dlg0020->advice0020(values, target);
            return;
        }
        break;
    case Band::Band2040:
        if (Dlg2040) {
            Dlg2040->advice2040(values, target);
            return;
        }
        break;
    case Band::Band4060:
        if (Dlg4060) {
            Dlg4060->advice4060(values, target);
            return;
        }
        break;
    case Band::Band6080:
        if (Dlg6080) {
            Dlg6080->advice6080(values, target);
            return;
        }
        break;
    case Band::Band80100:
        if (Dlg80100) {
            Dlg80100->advice80100(values, target);
            return;
        }
        break;
    }
    AdviceText::assemble(band, values, target);
}

InterpretationDialog::InterpretationDialog(QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("Advice"));
    setWindowTitle(QStringLiteral(" Interpretación preliminar y medidas propuestas"));
    setFixedSize(AdviceLayout::ClientWidth, AdviceLayout::ClientHeight);

    m_memoAdvice = new QPlainTextEdit(this);
    m_memoAdvice->setObjectName(QStringLiteral("MemoAdvice"));
    m_memoAdvice->setGeometry(AdviceLayout::MemoAdvice);
    m_memoAdvice->setReadOnly(true);
    m_memoAdvice->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memoAdvice->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_memoAdvice->setFont(Fonts::serifPixels(AdviceLayout::MemoFontPixels));
    QPalette memoPalette = m_memoAdvice->palette();
    memoPalette.setColor(QPalette::Base, memoPalette.color(QPalette::Button));
    memoPalette.setColor(QPalette::Text, Qt::black);
    m_memoAdvice->setPalette(memoPalette);

    m_okBtn = new QPushButton(QStringLiteral("De acuerdo"), this);
    m_okBtn->setObjectName(QStringLiteral("OKBtn"));
    m_okBtn->setGeometry(AdviceLayout::OKBtn);
    m_okBtn->setFont(Fonts::sansPixels(AdviceLayout::ButtonFontPixels));
    m_okBtn->setDefault(true);
    connect(m_okBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void InterpretationDialog::prepare(const std::array<QString, 10>& factorTexts, double greenShare) {
    const AdviceText::FactorValues values = AdviceText::valuesFromTexts(factorTexts);
    QStringList lines;
    assembleAdvice(AdviceText::riskBand(greenShare), values, lines);
    // One block per stored line: empty lines and trailing spaces come through unchanged.
    m_memoAdvice->setPlainText(lines.join(QLatin1Char('\n')));
}

QStringList InterpretationDialog::adviceLines() const {
    QStringList lines;
    for (QTextBlock block = m_memoAdvice->document()->begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    return lines;
}

QStringList wrappedLines(const QStringList& lines, const QFont& font, const QTextOption& option,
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

QStringList InterpretationDialog::displayedLines() const {
    // The box wraps each block at its viewport's width less the document margin on both sides. A box that
    // was never shown has not placed its viewport yet; its resize does, as showing would.
    if (!m_memoAdvice->testAttribute(Qt::WA_WState_Visible)) {
        QResizeEvent resize(m_memoAdvice->size(), QSize());
        QCoreApplication::sendEvent(m_memoAdvice, &resize);
    }
    const QTextDocument* document = m_memoAdvice->document();
    const qreal width = m_memoAdvice->viewport()->width() - 2 * document->documentMargin();
    return wrappedLines(adviceLines(), m_memoAdvice->font(), document->defaultTextOption(), width);
}

void InterpretationDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnScreen(this);
    m_okBtn->setFocus(Qt::OtherFocusReason);
}
