/*
 * Keeps one window slot per band and passes requests for advice on to AdviceText with the window's
 * own band. The notebook is a second view of the same paragraph data; appendAdvice never reads it,
 * so advice can be assembled before any page exists.
 */
#include "gui/dialogs/AdviceStoreWindow.h"

#include "core/text/DialogTexts.h"

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>

namespace {
// By band, lowest green share first.
const std::array<const char*, 5> StoreNames = {"Dlg0020", "Dlg2040", "Dlg4060", "Dlg6080", "Dlg80100"};

// The enum value serves directly as index into the names, captions and slots, so the bands must
// count from 0 in the order of those lists.
std::size_t indexOf(AdviceText::Band band) {
    return static_cast<std::size_t>(band);
}
} // namespace

// Returned by reference so that the caller can fill or clear the slot; every slot starts as null.
AdviceStoreWindow*& adviceStore(AdviceText::Band band) {
    static std::array<AdviceStoreWindow*, AdviceText::AllBands.size()> stores{};
    return stores[indexOf(band)];
}

AdviceStoreWindow::AdviceStoreWindow(AdviceText::Band band, QWidget* owner)
    : QDialog(owner)
    , m_band(band) {
    setObjectName(QLatin1String(StoreNames[indexOf(band)]));
    setWindowTitle(Texts::AdviceStoreCaptions[indexOf(band)]);
}

void AdviceStoreWindow::appendAdvice(const AdviceText::FactorValues& values, QStringList& target) const {
    AdviceText::assemble(m_band, values, target);
}

// Later calls return the first call's notebook, so the layout is installed just once.
QTabWidget* AdviceStoreWindow::notebook() {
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
        // A string_view need not end in a null character, so its length is passed along.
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
    notebook();
    QDialog::showEvent(event);
}
