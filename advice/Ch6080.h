#pragma once
// Advice paragraphs for a green share above 60 % up to 80 %; a text store of the window set, never shown.
#include "AdviceText.h"

#include <QDialog>
#include <QStringList>

class QTabWidget;

class TDlg6080 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg6080(QWidget* owner = nullptr);

    // Appends this band's interpretation for the scores (factor order, 9 = blank) to target.
    void Advice6080(const AdviceText::FactorValues& values, QStringList& target) const;

    QTabWidget* TabbedNotebook1 = nullptr;
};

extern TDlg6080* Dlg6080;
