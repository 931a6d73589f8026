/*
 * Turns factor texts and a green share into advice and shows it in a read-only box. prepare picks
 * the band, has assembleAdvice collect the lines and replaces the box's text, so it must run
 * before the window is shown for new values. adviceLines reads the stored lines back from the box,
 * and displayedLines breaks them as the box does on screen.
 */
#include "gui/dialogs/InterpretationDialog.h"

#include "core/text/DialogTexts.h"
#include "core/text/Fonts.h"
#include "core/text/Texts.h"
#include "gui/desktop/ScreenCentre.h"
#include "gui/dialogs/AdviceStoreWindow.h"

#include <QCoreApplication>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextLayout>

InterpretationDialog* Advice = nullptr;

// Both ways end in AdviceText::assemble. They give the same lines as long as the window in a
// band's slot was created for that band.
void assembleAdvice(AdviceText::Band band, const AdviceText::FactorValues& values, QStringList& target) {
    if (const AdviceStoreWindow* store = adviceStore(band)) {
        store->appendAdvice(values, target);
        return;
    }
    AdviceText::assemble(band, values, target);
}

InterpretationDialog::InterpretationDialog(QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("Advice"));
    setWindowTitle(Texts::InterpretationCaption);
    setFixedSize(AdviceLayout::ClientWidth, AdviceLayout::ClientHeight);

    m_adviceBox = new QPlainTextEdit(this);
    m_adviceBox->setObjectName(QStringLiteral("MemoAdvice"));
    m_adviceBox->setGeometry(AdviceLayout::AdviceBox);
    m_adviceBox->setReadOnly(true);
    m_adviceBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_adviceBox->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_adviceBox->setFont(Fonts::serifPixels(AdviceLayout::MemoFontPixels));
    QPalette memoPalette = m_adviceBox->palette();
    memoPalette.setColor(QPalette::Base, memoPalette.color(QPalette::Button));
    memoPalette.setColor(QPalette::Text, Qt::black);
    m_adviceBox->setPalette(memoPalette);

    m_okButton = new QPushButton(Texts::OkCaption, this);
    m_okButton->setObjectName(QStringLiteral("OKBtn"));
    m_okButton->setGeometry(AdviceLayout::OkButton);
    m_okButton->setFont(Fonts::sansPixels(AdviceLayout::ButtonFontPixels));
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
}

// The share must come unrounded because the bands meet at whole percentages: 20.4 % lies above 20
// %, but rounded to 20 it would fall into the band below.
void InterpretationDialog::prepare(const std::array<QString, 10>& factorTexts, double greenShare) {
    const AdviceText::FactorValues values = AdviceText::valuesFromTexts(factorTexts);
    QStringList lines;
    assembleAdvice(AdviceText::riskBand(greenShare), values, lines);
    // One block per stored line: empty lines and trailing spaces come through unchanged.
    m_adviceBox->setPlainText(lines.join(QLatin1Char('\n')));
}

// A text document always has at least one block, so an empty box yields one empty line, not an
// empty list.
QStringList InterpretationDialog::adviceLines() const {
    QStringList lines;
    for (QTextBlock block = m_adviceBox->document()->begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    return lines;
}

// Lays each line out by itself with QTextLayout, so no widget is needed. The pieces follow one
// another without gaps, spaces at a break included, so joining a line's pieces gives the line
// back.
QStringList wrappedLines(const QStringList& lines, const QFont& font, const QTextOption& option,
                         qreal width) {
    QStringList shown;
    for (const QString& line : lines) {
        QTextLayout layout(line, font);
        layout.setTextOption(option);
        layout.beginLayout();
        // Each piece needs its width before the next is created, because the width decides where
        // the next one starts. createLine returns an invalid line once the text is used up.
        for (QTextLine piece = layout.createLine(); piece.isValid(); piece = layout.createLine())
            piece.setLineWidth(width);
        layout.endLayout();
        // A line whose layout has no pieces is still kept, so no stored line drops out of the
        // result.
        if (layout.lineCount() == 0) shown.append(line);
        for (int i = 0; i < layout.lineCount(); ++i)
            shown.append(line.mid(layout.lineAt(i).textStart(), layout.lineAt(i).textLength()));
    }
    return shown;
}

QStringList InterpretationDialog::displayedLines() const {
    // The box wraps each block at its viewport's width less the document margin on both sides. A box that
    // was never shown has not placed its viewport yet; its resize does, as showing would.
    if (!m_adviceBox->testAttribute(Qt::WA_WState_Visible)) {
        // sendEvent delivers the event before it returns, so the viewport width read below is
        // already the new one.
        QResizeEvent resize(m_adviceBox->size(), QSize());
        QCoreApplication::sendEvent(m_adviceBox, &resize);
    }
    const QTextDocument* document = m_adviceBox->document();
    // For example, a viewport 570 pixels wide with a document margin of 4 leaves 562 for the text.
    const qreal width = m_adviceBox->viewport()->width() - 2 * document->documentMargin();
    return wrappedLines(adviceLines(), m_adviceBox->font(), document->defaultTextOption(), width);
}

void InterpretationDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnScreen(this);
    m_okButton->setFocus(Qt::OtherFocusReason);
}
