#pragma once
// The never-shown window of a paragraph store: one notebook page per paragraph, captioned with its key,
// holding the paragraph's lines in a read-only box named after the key.

#include "core/advice/AdviceText.h"

#include <QDialog>

class QTabWidget;

class AdviceStoreWindow : public QDialog {
    Q_OBJECT
public:
    AdviceStoreWindow(AdviceText::Band band, const QString& caption, QWidget* owner);

    // The notebook with the band's pages. The assembly reads the same data directly and the window is never
    // shown, so the pages are built only when someone asks for them; that keeps start-up light.
    QTabWidget* tabbedNotebook1();

    AdviceText::Band storeBand() const { return m_band; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    AdviceText::Band m_band;
    QTabWidget* m_notebook = nullptr;
};
