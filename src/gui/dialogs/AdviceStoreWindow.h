#pragma once
// The never-shown window of a paragraph store, one per band: one notebook page per paragraph, captioned
// with its key, holding the paragraph's lines in a read-only box named after the key.

#include "core/advice/AdviceText.h"

#include <QDialog>
#include <QStringList>

class QTabWidget;

class AdviceStoreWindow : public QDialog {
    Q_OBJECT
public:
    explicit AdviceStoreWindow(AdviceText::Band band, QWidget* owner = nullptr);

    // The notebook with the band's pages. The assembly reads the same data directly and the window is never
    // shown, so the pages are built only when someone asks for them; that keeps start-up light.
    QTabWidget* notebook();

    AdviceText::Band band() const { return m_band; }

    // Appends this band's interpretation for the scores (factor order, 9 = blank) to target.
    void appendAdvice(const AdviceText::FactorValues& values, QStringList& target) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    AdviceText::Band m_band;
    QTabWidget* m_notebook = nullptr;
};

// The window set's store of each band; null while that store does not exist.
AdviceStoreWindow*& adviceStore(AdviceText::Band band);
