#include "gui/dialogs/PrintOptionsDialog.h"

#include "core/text/DialogTexts.h"
#include "core/text/Fonts.h"
#include "core/text/Texts.h"
#include "gui/desktop/ScreenCentre.h"
#include "gui/widgets/Glyphs.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>
#include <mutex>

PrintOptionsDialog* PrintDlg = nullptr;

namespace {
// Places and sizes of the dialog's controls, in pixels of the parent (the group box for its contents).
struct PrintOptionsGeometry {
    // Wide enough for a third button in the row, high enough for the printer row below it.
    QSize client{482, 254};
    QRect optionsBox{14, 13, 349, 140};
    QRect reportCheck{21, 27, 313, 17};
    QRect interpretationCheck{21, 56, 313, 17};
    QRect blackAndWhiteRadio{149, 108, 113, 17};
    QRect colourRadio{276, 108, 65, 17};
    QRect okButton{59, 171, 117, 32};
    QRect cancelButton{205, 171, 117, 32};
    QRect saveButton{351, 171, 117, 32};
    QRect printerLabel{14, 220, 80, 17};
    QRect printerBox{96, 216, 372, 24};
    int fontPixels = 13;
};
constexpr PrintOptionsGeometry PrintOptionsLayout{};

// The style's picture, fetched when the button is first drawn: the dialog is built at start-up and opened
// only when the user prints.
QIcon standardGlyph(const QWidget* owner, QStyle::StandardPixmap which) {
    return Glyphs::deferred([widget = QPointer<const QWidget>(owner), which] {
        return widget ? widget->style()->standardIcon(which) : QIcon();
    });
}
// The printer drop-down for a screen reader: Qt 6.4 tells it neither the chosen queue nor a change of it
// in a way Orca speaks. As a value the choice is announced: Orca then says the drop-down again, by its
// caption, which names the queue. Otherwise what Qt's own drop-down says: the name is the shown item, the
// list is its child, and the actions open the list.
class QueueBoxInterface : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit QueueBoxInterface(QComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if ((t == QAccessible::Name || t == QAccessible::Value) && !box()->currentText().isEmpty())
            return box()->currentText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = box()->view()->isVisible();
        return s;
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == box()->view() ? 0 : -1;
    }
    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction())
            box()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

    QVariant currentValue() const override { return box()->currentIndex(); }
    void setCurrentValue(const QVariant& value) override { box()->setCurrentIndex(value.toInt()); }
    QVariant maximumValue() const override { return std::max(0, box()->count() - 1); }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* queueBoxFactory(const QString& className, QObject* object) {
    auto* box = qobject_cast<QComboBox*>(object);
    if (className != QLatin1String("QComboBox") || !box ||
        !qobject_cast<PrintOptionsDialog*>(box->parent()) || box->objectName() != QLatin1String("PrinterBox"))
        return nullptr;
    return new QueueBoxInterface(box);
}
} // namespace

PrintOptionsDialog::PrintOptionsDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
    const PrintOptionsGeometry& g = PrintOptionsLayout;
    setObjectName(QStringLiteral("PrintDlg"));
    setWindowTitle(Texts::PrintCaption);
    setFixedSize(g.client);
    setFont(Fonts::sansPixels(g.fontPixels));
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(&queueBoxFactory); });

    m_optionsBox = new QGroupBox(Texts::PrintOptionsCaption, this);
    m_optionsBox->setObjectName(QStringLiteral("GroupBox1"));
    m_optionsBox->setGeometry(g.optionsBox);
    m_reportCheck = new QCheckBox(Texts::PrintReportChoice, m_optionsBox);
    m_reportCheck->setObjectName(QStringLiteral("CheckBox1"));
    m_reportCheck->setGeometry(g.reportCheck);
    m_reportCheck->setChecked(true);
    m_interpretationCheck = new QCheckBox(Texts::PrintInterpretationChoice, m_optionsBox);
    m_interpretationCheck->setObjectName(QStringLiteral("CheckBox2"));
    m_interpretationCheck->setGeometry(g.interpretationCheck);
    m_interpretationCheck->setChecked(true);
    m_blackAndWhiteRadio = new QRadioButton(Texts::PrintBlackAndWhiteChoice, m_optionsBox);
    m_blackAndWhiteRadio->setObjectName(QStringLiteral("RadioButton1"));
    m_blackAndWhiteRadio->setGeometry(g.blackAndWhiteRadio);
    m_blackAndWhiteRadio->setChecked(true);
    m_colourRadio = new QRadioButton(Texts::PrintColourChoice, m_optionsBox);
    m_colourRadio->setObjectName(QStringLiteral("RadioButton2"));
    m_colourRadio->setGeometry(g.colourRadio);

    m_okButton = new QPushButton(standardGlyph(this, QStyle::SP_DialogOkButton), Texts::OkCaption, this);
    m_okButton->setObjectName(QStringLiteral("OKBtn"));
    m_okButton->setGeometry(g.okButton);
    m_okButton->setDefault(true);
    m_cancelButton =
        new QPushButton(standardGlyph(this, QStyle::SP_DialogCancelButton), Texts::CancelCaption, this);
    m_cancelButton->setObjectName(QStringLiteral("CancelBtn"));
    m_cancelButton->setGeometry(g.cancelButton);
    m_saveButton =
        new QPushButton(standardGlyph(this, QStyle::SP_DialogSaveButton), Texts::PrintSavePdfCaption, this);
    m_saveButton->setObjectName(QStringLiteral("SaveBtn"));
    m_saveButton->setGeometry(g.saveButton);
    m_saveButton->setAutoDefault(false);
    m_printerLabel = new QLabel(Texts::PrintPrinterCaption, this);
    m_printerLabel->setObjectName(QStringLiteral("PrinterLabel"));
    m_printerLabel->setGeometry(g.printerLabel);
    m_printerBox = new QComboBox(this);
    m_printerBox->setObjectName(QStringLiteral("PrinterBox"));
    m_printerBox->setGeometry(g.printerBox);
    m_printerLabel->setBuddy(m_printerBox);
    // A screen reader hears the chosen queue as the drop-down's name; without any queue Qt falls back to the
    // accessible name, which would otherwise be the caption again.
    m_printerBox->setPlaceholderText(Texts::PrintNoQueue);
    m_printerBox->setAccessibleName(Texts::PrintNoQueue);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_saveButton, &QPushButton::clicked, this, [this] { done(SavePdfResult); });
    connect(m_reportCheck, &QCheckBox::toggled, this, &PrintOptionsDialog::updateButtons);
    connect(m_interpretationCheck, &QCheckBox::toggled, this, &PrintOptionsDialog::updateButtons);
    connect(m_colourRadio, &QRadioButton::toggled, this, [this](bool checked) {
        // Only a choice the user could make; a black-and-white queue's forced choice is not theirs.
        if (m_colourRadio->isEnabled()) m_colourWanted = checked;
    });
    connect(m_printerBox, &QComboBox::currentIndexChanged, this, &PrintOptionsDialog::showChosenQueue);
    updateButtons();
}

void PrintOptionsDialog::setQueueStates(const std::vector<Cups::QueueState>& queues) {
    QStringList names;
    for (const Cups::QueueState& q : queues)
        names.append(q.name);
    // The user's earlier choice while it still exists, otherwise the first (default).
    const QString earlier = chosenQueue();
    const QString choice = names.contains(earlier) ? earlier : names.value(0);
    const QSignalBlocker quiet(m_printerBox);
    m_printerBox->clear();
    m_listed.clear();
    for (const Cups::QueueState& q : queues) {
        m_listed.push_back({q, q.stoppedReason});
        m_printerBox->addItem(QString(), q.name);
        showItem(m_printerBox->count() - 1);
    }
    m_printerBox->setCurrentIndex(static_cast<int>(names.indexOf(choice)));
    m_noQueue = queues.empty();
    showChosenQueue();
}

void PrintOptionsDialog::setQueues(const QStringList& queues) {
    std::vector<Cups::QueueState> ready;
    for (const QString& name : queues)
        ready.push_back({name, {}, true});
    setQueueStates(ready);
}

void PrintOptionsDialog::markQueueUnavailable(const QString& queue, const QString& reason) {
    const int at = m_printerBox->findData(queue);
    if (at < 0 || !m_listed[static_cast<size_t>(at)].problem.isEmpty()) return;
    m_listed[static_cast<size_t>(at)].problem = reason;
    showItem(at);
    if (at == m_printerBox->currentIndex()) showChosenQueue();
}

void PrintOptionsDialog::showItem(int index) {
    const Listed& q = m_listed[static_cast<size_t>(index)];
    // The name comes first, so the queue is still found by it, read by it and typed to in the list.
    QString text = q.state.name;
    if (!q.state.stoppedReason.isEmpty())
        text = Texts::PrintQueueStoppedItem.arg(q.state.name);
    else if (!q.problem.isEmpty())
        text = Texts::PrintQueueUnavailableItem.arg(q.state.name);
    m_printerBox->setItemText(index, text);
    m_printerBox->setItemData(index, q.problem.isEmpty() ? QVariant() : QVariant(q.problem), Qt::ToolTipRole);
}

const PrintOptionsDialog::Listed* PrintOptionsDialog::chosen() const {
    const int at = m_printerBox->currentIndex();
    return at >= 0 && static_cast<size_t>(at) < m_listed.size() ? &m_listed[static_cast<size_t>(at)]
                                                                : nullptr;
}

void PrintOptionsDialog::showChosenQueue() {
    const Listed* q = chosen();
    const QString problem = q ? q->problem : QString();
    m_printerBox->setToolTip(problem);
    m_printerBox->setAccessibleDescription(problem);
    // Orca reads a labelled drop-down by its caption, never by its name: the caption's accessible name, not
    // its text on screen, carries the choice.
    const QString chosen = q ? m_printerBox->currentText() : m_printerBox->placeholderText();
    m_printerLabel->setAccessibleName(m_printerLabel->text() + QLatin1Char(' ') + chosen);
    // A queue that prints black and white only shows what its paper will be; the user's own choice
    // comes back with a colour queue.
    const bool colourPossible = !q || q->state.colour;
    if (colourPossible) {
        m_colourRadio->setEnabled(true);
        (m_colourWanted ? m_colourRadio : m_blackAndWhiteRadio)->setChecked(true);
    } else {
        m_colourRadio->setEnabled(false);
        m_blackAndWhiteRadio->setChecked(true);
    }
    updateButtons();
}

QStringList PrintOptionsDialog::queues() const {
    QStringList names;
    for (const Listed& q : m_listed)
        names.append(q.state.name);
    return names;
}

QString PrintOptionsDialog::chosenQueue() const {
    const Listed* q = chosen();
    return q ? q->state.name : QString();
}

QString PrintOptionsDialog::chosenQueueProblem() const {
    const Listed* q = chosen();
    return q ? q->problem : QString();
}

bool PrintOptionsDialog::chosenQueueStopped() const {
    const Listed* q = chosen();
    return q && !q->state.stoppedReason.isEmpty();
}

void PrintOptionsDialog::selectQueue(const QString& queue) {
    if (const int at = m_printerBox->findData(queue); at >= 0) m_printerBox->setCurrentIndex(at);
}

bool PrintOptionsDialog::printEnabled() const {
    return m_okButton->isEnabled();
}
bool PrintOptionsDialog::saveEnabled() const {
    return m_saveButton->isEnabled();
}

void PrintOptionsDialog::updateButtons() {
    m_okButton->setEnabled(!m_noQueue && chosenQueueProblem().isEmpty());
    m_printerBox->setEnabled(!m_noQueue);
    // An empty PDF is no copy of anything.
    m_saveButton->setEnabled(m_reportCheck->isChecked() || m_interpretationCheck->isChecked());
}

bool PrintOptionsDialog::printReportChosen() const {
    return m_reportCheck->isChecked();
}
bool PrintOptionsDialog::printInterpretationChosen() const {
    return m_interpretationCheck->isChecked();
}
bool PrintOptionsDialog::colourChosen() const {
    return m_colourRadio->isChecked();
}

void PrintOptionsDialog::chooseDocuments(bool report, bool interpretation) {
    m_reportCheck->setChecked(report);
    m_interpretationCheck->setChecked(interpretation);
}
void PrintOptionsDialog::chooseColour(bool colour) {
    m_colourWanted = colour;
    if (m_colourRadio->isEnabled()) (colour ? m_colourRadio : m_blackAndWhiteRadio)->setChecked(true);
}

void PrintOptionsDialog::showEvent(QShowEvent* event) {
    centreOnScreen(this);
    QDialog::showEvent(event);
    if (m_okButton->isEnabled())
        m_okButton->setFocus();
    else
        m_saveButton->setFocus();
}
