#include "gui/dialogs/PrintOptionsDialog.h"

#include "core/text/Fonts.h"
#include "gui/desktop/ScreenCentre.h"
#include "gui/widgets/Glyphs.h"

#include "core/text/Texts.h"
#include "print/PrinterList.h"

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
struct PrintDlgGeometry {
    // Wide enough for a third button in the row, high enough for the printer row below it.
    QSize client{482, 254};
    QRect groupBox{14, 13, 349, 140};
    QRect checkBox1{21, 27, 313, 17};
    QRect checkBox2{21, 56, 313, 17};
    QRect radioButton1{149, 108, 113, 17};
    QRect radioButton2{276, 108, 65, 17};
    QRect okButton{59, 171, 117, 32};
    QRect cancelButton{205, 171, 117, 32};
    QRect saveButton{351, 171, 117, 32};
    QRect printerLabel{14, 220, 80, 17};
    QRect printerBox{96, 216, 372, 24};
};
constexpr PrintDlgGeometry PrintDlgLayout{};

// The style's picture, fetched when the button is first drawn: the dialog is built at start-up and opened
// only when the user prints.
QIcon StandardGlyph(const QWidget* owner, QStyle::StandardPixmap which) {
    return Glyphs::Deferred([widget = QPointer<const QWidget>(owner), which] {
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
        if ((t == QAccessible::Name || t == QAccessible::Value) && !Box()->currentText().isEmpty())
            return Box()->currentText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = Box()->view()->isVisible();
        return s;
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(Box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == Box()->view() ? 0 : -1;
    }
    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction())
            Box()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

    QVariant currentValue() const override { return Box()->currentIndex(); }
    void setCurrentValue(const QVariant& value) override { Box()->setCurrentIndex(value.toInt()); }
    QVariant maximumValue() const override { return std::max(0, Box()->count() - 1); }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* QueueBoxFactory(const QString& className, QObject* object) {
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
    const PrintDlgGeometry& g = PrintDlgLayout;
    setObjectName(QStringLiteral("PrintDlg"));
    setWindowTitle(QStringLiteral(" Imprimir"));
    setFixedSize(g.client);
    setFont(Fonts::SansPixels(13));
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(&QueueBoxFactory); });

    GroupBox1 = new QGroupBox(QStringLiteral("Opciones de impresión"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(g.groupBox);
    CheckBox1 = new QCheckBox(QStringLiteral("  Velantro y Comentarios"), GroupBox1);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(g.checkBox1);
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox(QStringLiteral("  Interpretación preliminar y medidas propuestas"), GroupBox1);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setGeometry(g.checkBox2);
    CheckBox2->setChecked(true);
    RadioButton1 = new QRadioButton(QStringLiteral(" Blanco y Negro"), GroupBox1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setGeometry(g.radioButton1);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral(" Color"), GroupBox1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setGeometry(g.radioButton2);

    OKBtn =
        new QPushButton(StandardGlyph(this, QStyle::SP_DialogOkButton), QStringLiteral("De acuerdo"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(g.okButton);
    OKBtn->setDefault(true);
    CancelBtn =
        new QPushButton(StandardGlyph(this, QStyle::SP_DialogCancelButton), QStringLiteral("Cancelar"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(g.cancelButton);
    SaveBtn = new QPushButton(StandardGlyph(this, QStyle::SP_DialogSaveButton),
                              QStringLiteral("Guardar PDF…"), this);
    SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
    SaveBtn->setGeometry(g.saveButton);
    SaveBtn->setAutoDefault(false);
    PrinterLabel = new QLabel(QStringLiteral("Impresora:"), this);
    PrinterLabel->setObjectName(QStringLiteral("PrinterLabel"));
    PrinterLabel->setGeometry(g.printerLabel);
    PrinterBox = new QComboBox(this);
    PrinterBox->setObjectName(QStringLiteral("PrinterBox"));
    PrinterBox->setGeometry(g.printerBox);
    PrinterLabel->setBuddy(PrinterBox);
    // A screen reader hears the chosen queue as the drop-down's name; without any queue Qt falls back to the
    // accessible name, which would otherwise be the caption again.
    PrinterBox->setPlaceholderText(Texts::PrintNoQueue);
    PrinterBox->setAccessibleName(Texts::PrintNoQueue);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(SaveBtn, &QPushButton::clicked, this, [this] { done(SavePdfResult); });
    connect(CheckBox1, &QCheckBox::toggled, this, &PrintOptionsDialog::UpdateButtons);
    connect(CheckBox2, &QCheckBox::toggled, this, &PrintOptionsDialog::UpdateButtons);
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool checked) {
        // Only a choice the user could make; a black-and-white queue's forced choice is not theirs.
        if (RadioButton2->isEnabled()) colourWanted = checked;
    });
    connect(PrinterBox, &QComboBox::currentIndexChanged, this, &PrintOptionsDialog::ShowChosenQueue);
    UpdateButtons();
}

void PrintOptionsDialog::SetQueueStates(const std::vector<Cups::QueueState>& queues) {
    QStringList names;
    for (const Cups::QueueState& q : queues)
        names.append(q.name);
    const QString choice = ChooseQueue(names, ChosenQueue());
    const QSignalBlocker quiet(PrinterBox);
    PrinterBox->clear();
    listed.clear();
    for (const Cups::QueueState& q : queues) {
        listed.push_back({q, q.stoppedReason});
        PrinterBox->addItem(QString(), q.name);
        ShowItem(PrinterBox->count() - 1);
    }
    PrinterBox->setCurrentIndex(static_cast<int>(names.indexOf(choice)));
    noQueue = queues.empty();
    ShowChosenQueue();
}

void PrintOptionsDialog::SetQueues(const QStringList& queues) {
    SetQueueStates(ReadyQueues(queues));
}

void PrintOptionsDialog::MarkQueueUnavailable(const QString& queue, const QString& reason) {
    const int at = PrinterBox->findData(queue);
    if (at < 0 || !listed[static_cast<size_t>(at)].problem.isEmpty()) return;
    listed[static_cast<size_t>(at)].problem = reason;
    ShowItem(at);
    if (at == PrinterBox->currentIndex()) ShowChosenQueue();
}

void PrintOptionsDialog::ShowItem(int index) {
    const Listed& q = listed[static_cast<size_t>(index)];
    // The name comes first, so the queue is still found by it, read by it and typed to in the list.
    QString text = q.state.name;
    if (!q.state.stoppedReason.isEmpty())
        text = Texts::PrintQueueStoppedItem.arg(q.state.name);
    else if (!q.problem.isEmpty())
        text = Texts::PrintQueueUnavailableItem.arg(q.state.name);
    PrinterBox->setItemText(index, text);
    PrinterBox->setItemData(index, q.problem.isEmpty() ? QVariant() : QVariant(q.problem), Qt::ToolTipRole);
}

const PrintOptionsDialog::Listed* PrintOptionsDialog::Chosen() const {
    const int at = PrinterBox->currentIndex();
    return at >= 0 && static_cast<size_t>(at) < listed.size() ? &listed[static_cast<size_t>(at)] : nullptr;
}

void PrintOptionsDialog::ShowChosenQueue() {
    const Listed* q = Chosen();
    const QString problem = q ? q->problem : QString();
    PrinterBox->setToolTip(problem);
    PrinterBox->setAccessibleDescription(problem);
    // Orca reads a labelled drop-down by its caption, never by its name: the caption's accessible name, not
    // its text on screen, carries the choice.
    const QString chosen = q ? PrinterBox->currentText() : PrinterBox->placeholderText();
    PrinterLabel->setAccessibleName(PrinterLabel->text() + QLatin1Char(' ') + chosen);
    // A queue that prints black and white only shows what its paper will be; the user's own choice
    // comes back with a colour queue.
    const bool colourPossible = !q || q->state.colour;
    if (colourPossible) {
        RadioButton2->setEnabled(true);
        (colourWanted ? RadioButton2 : RadioButton1)->setChecked(true);
    } else {
        RadioButton2->setEnabled(false);
        RadioButton1->setChecked(true);
    }
    UpdateButtons();
}

QStringList PrintOptionsDialog::Queues() const {
    QStringList names;
    for (const Listed& q : listed)
        names.append(q.state.name);
    return names;
}

QString PrintOptionsDialog::ChosenQueue() const {
    const Listed* q = Chosen();
    return q ? q->state.name : QString();
}

QString PrintOptionsDialog::ChosenQueueProblem() const {
    const Listed* q = Chosen();
    return q ? q->problem : QString();
}

bool PrintOptionsDialog::ChosenQueueStopped() const {
    const Listed* q = Chosen();
    return q && !q->state.stoppedReason.isEmpty();
}

void PrintOptionsDialog::SelectQueue(const QString& queue) {
    if (const int at = PrinterBox->findData(queue); at >= 0) PrinterBox->setCurrentIndex(at);
}

bool PrintOptionsDialog::PrintEnabled() const {
    return OKBtn->isEnabled();
}
bool PrintOptionsDialog::SaveEnabled() const {
    return SaveBtn->isEnabled();
}

void PrintOptionsDialog::UpdateButtons() {
    OKBtn->setEnabled(!noQueue && ChosenQueueProblem().isEmpty());
    PrinterBox->setEnabled(!noQueue);
    // An empty PDF is no copy of anything.
    SaveBtn->setEnabled(CheckBox1->isChecked() || CheckBox2->isChecked());
}

bool PrintOptionsDialog::PrintReportChosen() const {
    return CheckBox1->isChecked();
}
bool PrintOptionsDialog::PrintInterpretationChosen() const {
    return CheckBox2->isChecked();
}
bool PrintOptionsDialog::ColourChosen() const {
    return RadioButton2->isChecked();
}

void PrintOptionsDialog::ChooseDocuments(bool report, bool interpretation) {
    CheckBox1->setChecked(report);
    CheckBox2->setChecked(interpretation);
}
void PrintOptionsDialog::ChooseColour(bool colour) {
    colourWanted = colour;
    if (RadioButton2->isEnabled()) (colour ? RadioButton2 : RadioButton1)->setChecked(true);
}

void PrintOptionsDialog::showEvent(QShowEvent* event) {
    CentreOnScreen(this);
    QDialog::showEvent(event);
    if (OKBtn->isEnabled())
        OKBtn->setFocus();
    else
        SaveBtn->setFocus();
}
