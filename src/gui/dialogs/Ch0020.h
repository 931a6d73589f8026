#pragma once
// Advice paragraphs for a green share at most 20 %; a text store of the window set, never shown.
#include "gui/dialogs/AdviceStoreWindow.h"

#include <QStringList>

class TDlg0020 : public AdviceStoreWindow {
    Q_OBJECT
public:
    explicit TDlg0020(QWidget* owner = nullptr);

    // Appends this band's interpretation for the scores (factor order, 9 = blank) to target.
    void advice0020(const AdviceText::FactorValues& values, QStringList& target) const;
};

extern TDlg0020* Dlg0020;
