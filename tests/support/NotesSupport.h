#pragma once
// Typing any text as key presses, and readable QString values in failure messages.
#include <QString>
#include <QTest>
#include <QWidget>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// One key press per code point, as a keyboard or input method delivers it (QTest::keyClicks only
// takes ASCII).
inline void type(QWidget* widget, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString unit = text.mid(i, units);
        i += units - 1;
        const char16_t c = unit[0].unicode();
        if (c >= 0x20 && c < 0x7F)
            QTest::keyClick(widget, static_cast<char>(c));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, unit, Qt::NoModifier);
    }
}
