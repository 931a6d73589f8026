#pragma once
// Advice paragraphs for a green share above 80 %; a text store of the window set, never shown.
#include "gui/dialogs/AdviceStoreWindow.h"

#include <QStringList>

class TDlg80100 : public AdviceStoreWindow {
    Q_OBJECT
public:
    explicit TDlg80100(QWidget* owner = nullptr);

    // Appends this band's interpretation for the scores (factor order, 9 = blank) to target.
    void advice80100(const AdviceText::FactorValues& values, QStringList& target) const;
};

extern TDlg80100* Dlg80100;
