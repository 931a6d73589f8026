#pragma once
// Advice paragraphs for a green share above 40 % up to 60 %; a text store of the window set, never shown.
#include "gui/dialogs/AdviceStoreWindow.h"

#include <QStringList>

class TDlg4060 : public AdviceStoreWindow {
    Q_OBJECT
public:
    explicit TDlg4060(QWidget* owner = nullptr);

    // Appends this band's interpretation for the scores (factor order, 9 = blank) to target.
    void advice4060(const AdviceText::FactorValues& values, QStringList& target) const;
};

extern TDlg4060* Dlg4060;
