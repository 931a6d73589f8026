#include "gui/dialogs/AdviceStoreWindow.h"

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

AdviceStoreWindow::AdviceStoreWindow(AdviceText::Band band, const QString& caption, QWidget* owner)
    : QDialog(owner)
    , m_band(band) {
    setWindowTitle(caption);
}

QTabWidget* AdviceStoreWindow::tabbedNotebook1() {
    if (m_notebook) return m_notebook;
    m_notebook = new QTabWidget(this);
    m_notebook->setObjectName(QStringLiteral("TabbedNotebook1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_notebook);
    for (const AdviceText::Page& page : AdviceText::pages(m_band)) {
        auto* sheet = new QWidget(m_notebook);
        auto* memo = new QPlainTextEdit(sheet);
        memo->setObjectName(AdviceText::memoName(page.key));
        memo->setReadOnly(true);
        // One stored line stays one block, so the box reads back exactly what it was given.
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        QStringList lines;
        for (const std::string_view line : page.lines)
            lines.append(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
        memo->setPlainText(lines.join(QLatin1Char('\n')));
        auto* sheetLayout = new QVBoxLayout(sheet);
        sheetLayout->addWidget(memo);
        m_notebook->addTab(sheet, AdviceText::caption(page.key));
    }
    return m_notebook;
}

void AdviceStoreWindow::showEvent(QShowEvent* event) {
    tabbedNotebook1();
    QDialog::showEvent(event);
}
