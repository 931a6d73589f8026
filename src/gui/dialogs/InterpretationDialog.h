#pragma once
// The interpretation window: the advice text for the current scores and green share.
#include "core/advice/AdviceText.h"

#include <QDialog>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>

class QFont;
class QPlainTextEdit;
class QTextOption;
class QPushButton;
class QShowEvent;

// Client-area geometry of the window, in pixels.
namespace AdviceLayout {
inline constexpr int ClientWidth = 629;
inline constexpr int ClientHeight = 490;
inline constexpr QRect AdviceBox{18, 30, 594, 387};
inline constexpr QRect OkButton{259, 434, 118, 39};
inline constexpr int MemoFontPixels = 17;
inline constexpr int ButtonFontPixels = 13;
} // namespace AdviceLayout

class InterpretationDialog : public QDialog {
    Q_OBJECT
public:
    explicit InterpretationDialog(QWidget* owner = nullptr);

    // Reassembles MemoAdvice for the factor texts as the edits show them (" " for blank) and the
    // unrounded green share. Uses the band's store window when the window set has created it, and
    // the same paragraph data directly otherwise (tests, or a caller without the window set).
    void prepare(const std::array<QString, 10>& factorTexts, double greenShare);

    // The lines of MemoAdvice as stored, one per text block.
    QStringList adviceLines() const;
    // The lines as the box shows them, a stored line wider than the box as its wrapped pieces.
    QStringList displayedLines() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPlainTextEdit* m_adviceBox = nullptr;
    QPushButton* m_okButton = nullptr;
};

extern InterpretationDialog* Advice;

// The lines as a box with this font, wrap option and usable width shows them: each line as its pieces.
QStringList wrappedLines(const QStringList& lines, const QFont& font, const QTextOption& option, qreal width);

// The band's store appends its interpretation for the values to target: through the store window when
// it exists, else from the paragraph data.
void assembleAdvice(AdviceText::Band band, const AdviceText::FactorValues& values, QStringList& target);
