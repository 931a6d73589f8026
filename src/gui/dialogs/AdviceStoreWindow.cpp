#include "gui/dialogs/AdviceStoreWindow.h"

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

AdviceStoreWindow::AdviceStoreWindow(AdviceText::Band band, const QString& caption, QWidget* owner)
    : QDialog(owner)
    , Band(band) {
    setWindowTitle(caption);
}

QTabWidget* AdviceStoreWindow::TabbedNotebook1() {
    if (Notebook) return Notebook;
    Notebook = new QTabWidget(this);
    Notebook->setObjectName(QStringLiteral("TabbedNotebook1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Notebook);
    for (const AdviceText::Page& page : AdviceText::Pages(Band)) {
        auto* sheet = new QWidget(Notebook);
        auto* memo = new QPlainTextEdit(sheet);
        memo->setObjectName(AdviceText::MemoName(page.key));
        memo->setReadOnly(true);
        // One stored line stays one block, so the box reads back exactly what it was given.
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        QStringList lines;
        for (const std::string_view line : page.lines)
            lines.append(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
        memo->setPlainText(lines.join(QLatin1Char('\n')));
        auto* sheetLayout = new QVBoxLayout(sheet);
        sheetLayout->addWidget(memo);
        Notebook->addTab(sheet, AdviceText::Caption(page.key));
    }
    return Notebook;
}

void AdviceStoreWindow::showEvent(QShowEvent* event) {
    TabbedNotebook1();
    QDialog::showEvent(event);
}
