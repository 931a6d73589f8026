/*
 * Builds the fixed-size print dialog and keeps its controls consistent. The controls themselves
 * hold the choices, so the getters read them and the Choose methods write them; only noQueue is
 * kept beside them. SetQueues refills the drop-down and sets noQueue, and UpdateButtons then
 * derives from it and the two check boxes what can be pressed. Call SetQueues before showing the
 * dialog, since showEvent picks the focus from the enabled state.
 */
#include "Printval.h"

#include "Fonts.h"
#include "Glyphs.h"
#include "ScreenCentre.h"

#include "PrinterList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QStyle>

TPrintDlg* PrintDlg = nullptr;

namespace {
// Places and sizes of the dialog's controls, in pixels of the parent (the group box for its contents).
struct PrintDlgGeometry {
    // Wide enough for a third button in the row, high enough for the printer row below it.
    QSize client{482, 254};
    // The check boxes and radio buttons are children of this box, so moving it moves them too:
    // radioButton1 at 149, 108 lands at 163, 121 in the dialog.
    QRect groupBox{14, 13, 349, 140};
    QRect checkBox1{21, 27, 313, 17};
    QRect checkBox2{21, 56, 313, 17};
    QRect radioButton1{149, 108, 113, 17};
    QRect radioButton2{276, 108, 65, 17};
    QRect okButton{59, 171, 117, 32};
    QRect cancelButton{205, 171, 117, 32};
    // The buttons stand 146 pixels apart. This one ends at 351 + 117 = 468, as does printerBox (96
    // + 372), which leaves the same 14 pixels at the right as groupBox has at the left.
    QRect saveButton{351, 171, 117, 32};
    QRect printerLabel{14, 220, 80, 17};
    QRect printerBox{96, 216, 372, 24};
};
constexpr PrintDlgGeometry PrintDlgLayout{};

// The style's picture, fetched when the button is first drawn: the dialog is built at start-up and opened
// only when the user prints.
QIcon StandardGlyph(const QWidget* owner, QStyle::StandardPixmap which) {
    // The fetch runs later, when the owner may be gone; QPointer then reads as null and the button
    // gets an empty icon instead of a dangling access.
    return Glyphs::Deferred([widget = QPointer<const QWidget>(owner), which] {
        return widget ? widget->style()->standardIcon(which) : QIcon();
    });
}
} // namespace

TPrintDlg::TPrintDlg(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
    const PrintDlgGeometry& g = PrintDlgLayout;
    setObjectName(QStringLiteral("PrintDlg"));
    setWindowTitle(QStringLiteral(" Imprimir"));
    setFixedSize(g.client);
    setFont(Fonts::SansPixels(13));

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
    // Radio buttons with the same parent exclude each other, so exactly one of the two is checked
    // from here on.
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
    // A dialog's push buttons are auto-default, so the focused one would take over Enter;
    // switching that off leaves Enter to OK.
    SaveBtn->setAutoDefault(false);
    PrinterLabel = new QLabel(QStringLiteral("Impresora:"), this);
    PrinterLabel->setObjectName(QStringLiteral("PrinterLabel"));
    PrinterLabel->setGeometry(g.printerLabel);
    PrinterBox = new QComboBox(this);
    PrinterBox->setObjectName(QStringLiteral("PrinterBox"));
    PrinterBox->setGeometry(g.printerBox);
    PrinterLabel->setBuddy(PrinterBox);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // accept() closes with 1 and reject() with 0, so this needs a result of its own for the caller
    // to tell saving from printing.
    connect(SaveBtn, &QPushButton::clicked, this, [this] { done(SavePdfResult); });
    connect(CheckBox1, &QCheckBox::toggled, this, &TPrintDlg::UpdateButtons);
    connect(CheckBox2, &QCheckBox::toggled, this, &TPrintDlg::UpdateButtons);
    // The boxes were checked before their signals were connected, so the first update has to be
    // made by hand. OK starts enabled because noQueue is still false.
    UpdateButtons();
}

void TPrintDlg::SetQueues(const QStringList& queues) {
    // Read the choice before clear(), which empties the drop-down and the current text with it.
    // With B chosen, a new list A, B, C selects index 1; if B is gone, A at index 0 is taken.
    const QString choice = ChooseQueue(queues, ChosenQueue());
    PrinterBox->clear();
    PrinterBox->addItems(queues);
    // For an empty list indexOf gives -1, which the combo box takes as no selection.
    PrinterBox->setCurrentIndex(static_cast<int>(queues.indexOf(choice)));
    noQueue = queues.isEmpty();
    UpdateButtons();
}

QStringList TPrintDlg::Queues() const {
    QStringList listed;
    for (int i = 0; i < PrinterBox->count(); ++i)
        listed.append(PrinterBox->itemText(i));
    return listed;
}

QString TPrintDlg::ChosenQueue() const {
    return PrinterBox->currentText();
}

void TPrintDlg::SelectQueue(const QString& queue) {
    // findText gives -1 for an unlisted name; passing that on would clear the selection.
    if (const int at = PrinterBox->findText(queue, Qt::MatchExactly); at >= 0)
        PrinterBox->setCurrentIndex(at);
}

bool TPrintDlg::PrintEnabled() const {
    return OKBtn->isEnabled();
}
bool TPrintDlg::SaveEnabled() const {
    return SaveBtn->isEnabled();
}

// Printing depends on the queues and saving on the check boxes, so either button can be enabled
// without the other.
void TPrintDlg::UpdateButtons() {
    OKBtn->setEnabled(!noQueue);
    PrinterBox->setEnabled(!noQueue);
    // An empty PDF is no copy of anything.
    SaveBtn->setEnabled(CheckBox1->isChecked() || CheckBox2->isChecked());
}

bool TPrintDlg::PrintReportChosen() const {
    return CheckBox1->isChecked();
}
bool TPrintDlg::PrintInterpretationChosen() const {
    return CheckBox2->isChecked();
}
bool TPrintDlg::ColourChosen() const {
    return RadioButton2->isChecked();
}

// A box that really changes emits toggled and so runs UpdateButtons; choosing neither document
// disables saving.
void TPrintDlg::ChooseDocuments(bool report, bool interpretation) {
    CheckBox1->setChecked(report);
    CheckBox2->setChecked(interpretation);
}
// Checks the wanted button instead of unchecking the other, because Qt ignores an attempt to
// uncheck the checked button of an exclusive group.
void TPrintDlg::ChooseColour(bool colour) {
    (colour ? RadioButton2 : RadioButton1)->setChecked(true);
}

void TPrintDlg::showEvent(QShowEvent* event) {
    CentreOnScreen(this);
    QDialog::showEvent(event);
    if (OKBtn->isEnabled())
        OKBtn->setFocus();
    else
        SaveBtn->setFocus();
}
