#pragma once
// Advice paragraphs for a green share above 20 % up to 40 %; a text store of the window set, never shown.
#include "gui/dialogs/AdviceStoreWindow.h"

#include <QStringList>

class TDlg2040 : public AdviceStoreWindow {
    Q_OBJECT
public:
    explicit TDlg2040(QWidget* owner = nullptr);

    // Appends this band's interpretation for the scores (factor order, 9 = blank) to target.
    void advice2040(const AdviceText::FactorValues& values, QStringList& target) const;
};

extern TDlg2040* Dlg2040;
