#pragma once
// Advice paragraphs for a green share above 60 % up to 80 %; a text store of the window set, never shown.
#include "gui/dialogs/AdviceStoreWindow.h"

#include <QStringList>

class TDlg6080 : public AdviceStoreWindow {
    Q_OBJECT
public:
    explicit TDlg6080(QWidget* owner = nullptr);

    // Appends this band's interpretation for the scores (factor order, 9 = blank) to target.
    void advice6080(const AdviceText::FactorValues& values, QStringList& target) const;
};

extern TDlg6080* Dlg6080;
