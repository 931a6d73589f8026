/*
 * Walks the children of a window and collects a readable line for each misfit; an empty list means
 * that none was found. clipped() is the entry: it hands labels, unwrapped memos, push buttons and
 * combos to a check for their kind, and these append to one shared list. Sizes and fonts are read
 * as they stand at the call, so the window should have its final layout by then.
 */
#pragma once
// Finds fixed texts that their controls cut off, measured with the fonts the controls really use.
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTextBlock>

namespace TextFit {

// Gives the class names from the outermost ancestor down to the widget, for example /QFrame/QLabel
// for a label in a parentless frame.
inline QString where(const QWidget* w) {
    QString path;
    for (const QWidget* p = w; p; p = p->parentWidget())
        path.prepend(QStringLiteral("/") + QString::fromLatin1(p->metaObject()->className()));
    return path;
}

// The part of `w` that its ancestors leave visible, in w's own coordinates.
inline QRect visiblePart(const QWidget* w) {
    QRect visible = w->rect();
    QPoint offset;
    // `offset` grows into w's position within the parent at hand, and shifting that parent's
    // rectangle back by it gives w's coordinates. A label 50 wide at x = 80 in contents that end
    // at x = 99 keeps 0 to 19, so 20 pixels. The walk stops at a window, whose pos() is no longer
    // relative to a parent's contents.
    for (const QWidget* p = w; p->parentWidget() && !p->isWindow(); p = p->parentWidget()) {
        offset += p->pos();
        visible &= p->parentWidget()->contentsRect().translated(-offset);
    }
    return visible;
}

// A label's text fits when its lines fit its contents rectangle and no ancestor covers any of it.
inline void checkLabel(const QLabel* label, QStringList& problems) {
    if (label->text().isEmpty() || !label->pixmap().isNull()) return;
    const QFontMetrics fm(label->font());
    const QRect box = label->contentsRect();
    const QString text = label->text();
    if (label->wordWrap()) {
        // With wrapping the width is fixed and the height follows from it, so only the height can
        // fall short.
        if (label->heightForWidth(box.width()) > box.height())
            problems << QStringLiteral("%1 \"%2\": needs %3 px high, has %4")
                            .arg(where(label), text)
                            .arg(label->heightForWidth(box.width()))
                            .arg(box.height());
    } else {
        const int need = fm.horizontalAdvance(text);
        if (need > box.width() || fm.height() > box.height())
            problems << QStringLiteral("%1 \"%2\": needs %3 × %4 px, has %5 × %6")
                            .arg(where(label), text)
                            .arg(need)
                            .arg(fm.height())
                            .arg(box.width())
                            .arg(box.height());
    }
    // Checked apart from the size, so one label can be reported twice: its text may fit the label
    // while the label itself runs over its panel's edge.
    if (visiblePart(label) != label->rect())
        problems << QStringLiteral("%1 \"%2\": covered by its panel").arg(where(label), text);
}

// Every line's end and foot inside the viewport (empty lines excepted), located by the text layout itself.
inline void checkMemo(const QPlainTextEdit* memo, QStringList& problems) {
    const QRect view = memo->viewport()->rect();
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        if (block.text().isEmpty()) continue;
        QTextCursor end(block);
        // The end of a block is the end of one visible line only while wrapping is off, which is
        // why clipped() passes on NoWrap memos alone.
        end.movePosition(QTextCursor::EndOfBlock);
        const QRect at = memo->cursorRect(end);
        // Both rectangles are in viewport coordinates. In a view 200 wide right() is 199, so a
        // line ending at 199 passes and one ending at 200 is reported.
        if (at.left() > view.right() || at.bottom() > view.bottom())
            problems << QStringLiteral("%1 line \"%2\" ends at (%3, %4), view is %5 × %6")
                            .arg(where(memo), block.text())
                            .arg(at.left())
                            .arg(at.bottom())
                            .arg(view.width())
                            .arg(view.height());
    }
}

inline void checkButton(const QPushButton* button, QStringList& problems) {
    // The ampersand marks the shortcut letter and is not drawn, so it must not add to the width;
    // text() returns a copy, and the button keeps its own.
    const int need = QFontMetrics(button->font()).horizontalAdvance(button->text().remove(QLatin1Char('&')));
    // Four pixels are held back: with contents 80 wide, a text of 76 passes and one of 77 is
    // reported.
    if (need > button->contentsRect().width() - 4)
        problems << QStringLiteral("%1 \"%2\": needs %3 px, has %4")
                        .arg(where(button), button->text())
                        .arg(need)
                        .arg(button->contentsRect().width());
}

inline void checkCombo(const QComboBox* combo, QStringList& problems) {
    const QLineEdit* edit = combo->lineEdit();
    // A combo that is not editable has no line edit and is passed over.
    if (!edit) return;
    const QFontMetrics fm(edit->font());
    // Measures the whole list, not just the current item, since another choice may be the one that
    // is too long.
    for (int i = 0; i < combo->count(); ++i) {
        const int need = fm.horizontalAdvance(combo->itemText(i));
        if (need > edit->width() - 4)
            problems << QStringLiteral("%1 item \"%2\": needs %3 px, its text box has %4")
                            .arg(where(combo), combo->itemText(i))
                            .arg(need)
                            .arg(edit->width());
    }
}

// Every label, note, button and combo under `window`, hidden ones included (they show at other times).
inline QStringList clipped(const QWidget* window) {
    QStringList problems;
    for (const QLabel* label : window->findChildren<QLabel*>())
        checkLabel(label, problems);
    for (const QPlainTextEdit* memo : window->findChildren<QPlainTextEdit*>())
        if (memo->lineWrapMode() == QPlainTextEdit::NoWrap) checkMemo(memo, problems);
    for (const QPushButton* button : window->findChildren<QPushButton*>())
        checkButton(button, problems);
    for (const QComboBox* combo : window->findChildren<QComboBox*>())
        checkCombo(combo, problems);
    return problems;
}

} // namespace TextFit
