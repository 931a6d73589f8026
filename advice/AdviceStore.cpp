/*
 * Builds one read-only text page per paragraph of a band inside a dialog that the caller supplies.
 * Qt parent links own what is created here, so destroying the dialog also frees the notebook, its
 * sheets and their boxes.
 */
#include "AdviceStore.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace AdviceStore {

QTabWidget* BuildPages(QDialog& store, AdviceText::Band band) {
    auto* notebook = new QTabWidget(&store);
    notebook->setObjectName(QStringLiteral("TabbedNotebook1"));
    // Passing the dialog to the constructor installs the layout on it. Qt refuses a second layout
    // on the same widget, so call this once per dialog.
    auto* layout = new QVBoxLayout(&store);
    layout->addWidget(notebook);
    for (const AdviceText::Page& page : AdviceText::Pages(band)) {
        auto* sheet = new QWidget(notebook);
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
        notebook->addTab(sheet, AdviceText::Caption(page.key));
    }
    return notebook;
}

} // namespace AdviceStore
