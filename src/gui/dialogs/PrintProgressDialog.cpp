/*
 * Puts up the waiting display for each conversation and passes on the user's wish to cancel.
 * begun() pushes a Shown, which holds the wait cursor, a window and the timer that reveals it;
 * ended() pops it and all three go. A cancel runs through reject() and cancelRequested to the
 * function given to begun().
 */
#include "gui/dialogs/PrintProgressDialog.h"

#include "core/text/DialogTexts.h"
#include "core/text/PrintTexts.h"
#include "core/text/Texts.h"
#include "gui/desktop/WaitCursor.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace {
// A quick answer should not flash a window.
constexpr int ShowAfterMs = 300;
} // namespace

PrintProgressDialog::PrintProgressDialog(const QString& text, QWidget* parent)
    : QDialog(parent)
    , label(new QLabel(text, this))
    , cancelBtn(new QPushButton(Texts::CancelCaption, this)) {
    setWindowTitle(Texts::PrintCaption);
    setWindowModality(Qt::ApplicationModal);
    label->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(cancelBtn, 0, Qt::AlignHCenter);
    connect(cancelBtn, &QPushButton::clicked, this, &PrintProgressDialog::reject);
}

// QDialog::reject() is not called, so the window stays until ended() destroys it. The disabled
// button also marks the request as sent, so pressing Esc again emits nothing.
void PrintProgressDialog::reject() {
    if (!cancelBtn->isEnabled()) return;
    cancelBtn->setEnabled(false);
    label->setText(Texts::PrintCancelling);
    emit cancelRequested();
}

namespace {
// One conversation as shown; a conversation begun from another one's event loop gets its own.
struct Shown {
    Shown(const QString& text, std::function<void()> cancel)
        : window(text, QApplication::activeWindow()) {
        QObject::connect(&window, &PrintProgressDialog::cancelRequested, &window, std::move(cancel));
        shortly.setSingleShot(true);
        QObject::connect(&shortly, &QTimer::timeout, &window, &QWidget::show);
        shortly.start(ShowAfterMs);
    }
    // Declared before the timer and so destroyed after it: a conversation over in 200 ms never
    // shows its window.
    PrintProgressDialog window;
    QTimer shortly;
    WaitCursor wait;
};

class ProgressWindows : public ConversationWatcher {
public:
    void begun(const QString& text, std::function<void()> cancel) override {
        m_shown.push_back(std::make_unique<Shown>(text, std::move(cancel)));
    }
    // Removes the newest entry, so nested conversations must end innermost first, each after its
    // own begun().
    void ended() override { m_shown.pop_back(); }

private:
    std::vector<std::unique_ptr<Shown>> m_shown;
};
} // namespace

ConversationWatcher& printProgressWindows() {
    static ProgressWindows windows;
    return windows;
}
