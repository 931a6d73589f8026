#include "gui/dialogs/NotesDialog.h"

#include "core/report/CommentPages.h"
#include "core/text/Fonts.h"
#include "core/text/Texts.h"
#include "gui/desktop/MessageBox.h"
#include "gui/desktop/ScreenCentre.h"
#include "gui/widgets/CappedText.h"
#include "gui/widgets/CommentsEdit.h"
#include "gui/widgets/Glyphs.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>

NotesDialog* PatientIdent = nullptr;

namespace {
struct Place {
    int left, top, width, height; // width 0: the label sizes itself to its text
};

struct NotesGeometry {
    QSize client{707, 493};
    Place bevel1{15, 15, 676, 411};
    Place label1{34, 38, 0, 0};
    Place edit1{98, 34, 223, 24};
    Place label2{374, 32, 79, 35};
    Place edit2{464, 36, 186, 24};
    Place bevel5{18, 74, 673, 9};
    Place bevel4{358, 74, 13, 59};
    Place label3{34, 96, 0, 0};
    Place edit3{99, 92, 162, 24};
    Place label4{375, 96, 0, 0};
    Place edit4{467, 92, 184, 24};
    Place bevel3{18, 130, 671, 3};
    Place label6{561, 140, 0, 0};
    Place memo{52, 164, 604, 243};
    Place ok{205, 441, 112, 38};
    Place cancel{391, 441, 112, 37};
    int textPixels = 13;
    int glyphSide = 16;
};
constexpr NotesGeometry Geometry;

const QString FirstCounter = QStringLiteral("Página 1/1");

void PlaceAt(QWidget* widget, const Place& place) {
    if (place.width > 0)
        widget->setGeometry(place.left, place.top, place.width, place.height);
    else {
        widget->adjustSize();
        widget->move(place.left, place.top);
    }
}

QFrame* Bevel(QWidget* owner, const char* name, QFrame::Shape shape, const Place& place) {
    auto* bevel = new QFrame(owner);
    bevel->setObjectName(QLatin1StringView(name));
    bevel->setFrameStyle(shape | QFrame::Sunken);
    bevel->setGeometry(place.left, place.top, place.width, place.height);
    return bevel;
}

QLabel* Caption(QWidget* owner, const char* name, const QString& text, const Place& place,
                bool twoLines = false) {
    auto* label = new QLabel(text, owner);
    label->setObjectName(QLatin1StringView(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(twoLines);
    PlaceAt(label, place);
    return label;
}

QLineEdit* Entry(QWidget* owner, const char* name, int capacity, const Place& place) {
    auto* edit = new QLineEdit(owner);
    edit->setObjectName(QLatin1StringView(name));
    // The limit counts characters, not UTF-16 units, so it lives in the validator.
    edit->setValidator(new CapacityValidator(capacity, edit));
    PlaceAt(edit, place);
    return edit;
}

QIcon ButtonGlyphNow(const QWidget* button, const QString& themeName, QStyle::StandardPixmap fallback) {
    QPixmap normal = Glyphs::Toolbar(themeName).pixmap(Geometry.glyphSide, Geometry.glyphSide);
    if (normal.isNull())
        normal = button->style()->standardIcon(fallback, nullptr, button).pixmap(Geometry.glyphSide);
    QStyleOption option;
    option.initFrom(button);
    QIcon glyph;
    glyph.addPixmap(normal, QIcon::Normal);
    glyph.addPixmap(button->style()->generatedIconPixmap(QIcon::Disabled, normal, &option), QIcon::Disabled);
    return glyph;
}

// The button glyph as a normal and a greyed image, so the disabled look does not depend on the style.
// Drawn only when the dialog first needs it: the dialog is built at start-up but opened much later.
QIcon ButtonGlyph(const QWidget* owner, const QString& themeName, QStyle::StandardPixmap fallback) {
    return Glyphs::Deferred([button = QPointer<const QWidget>(owner), themeName, fallback] {
        return button ? ButtonGlyphNow(button, themeName, fallback) : QIcon();
    });
}

QPushButton* Button(QWidget* owner, const char* name, const QString& text, const Place& place) {
    auto* button = new QPushButton(text, owner);
    button->setObjectName(QLatin1StringView(name));
    button->setGeometry(place.left, place.top, place.width, place.height);
    button->setFocusPolicy(Qt::ClickFocus);
    return button;
}
} // namespace

NotesDialog::NotesDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("PatientIdent"));
    setWindowTitle(QStringLiteral(" Notas"));
    setFixedSize(Geometry.client);
    setFont(Fonts::SansPixels(Geometry.textPixels, true));

    // The frame first, so everything else lies above it.
    Bevel1 = Bevel(this, "Bevel1", QFrame::Panel, Geometry.bevel1);

    // Labels, edits and memo share one regular black-on-white look; the buttons keep the bold font.
    auto* fields = new QWidget(this);
    fields->setGeometry(0, 0, Geometry.client.width(), Geometry.ok.top);
    fields->setFont(Fonts::SansPixels(Geometry.textPixels));
    QPalette look = fields->palette();
    look.setColor(QPalette::WindowText, Qt::black);
    look.setColor(QPalette::Text, Qt::black);
    look.setColor(QPalette::Base, Qt::white);
    fields->setPalette(look);

    Label1 = Caption(fields, "Label1", Texts::IdentCaptions[0], Geometry.label1);
    Edit1 = Entry(fields, "Edit1", PatientNotes::NameCapacity, Geometry.edit1);
    Label2 = Caption(fields, "Label2", Texts::IdentCaptions[1], Geometry.label2, true);
    Edit2 = Entry(fields, "Edit2", PatientNotes::IdNumberCapacity, Geometry.edit2);
    Bevel5 = Bevel(fields, "Bevel5", QFrame::HLine, Geometry.bevel5);
    Bevel4 = Bevel(fields, "Bevel4", QFrame::VLine, Geometry.bevel4);
    Label3 = Caption(fields, "Label3", Texts::IdentCaptions[2], Geometry.label3);
    Edit3 = Entry(fields, "Edit3", PatientNotes::DateCapacity, Geometry.edit3);
    Label4 = Caption(fields, "Label4", Texts::IdentCaptions[3], Geometry.label4);
    Edit4 = Entry(fields, "Edit4", PatientNotes::ExaminerCapacity, Geometry.edit4);
    Bevel3 = Bevel(fields, "Bevel3", QFrame::HLine, Geometry.bevel3);
    Label6 = Caption(fields, "Label6", FirstCounter, Geometry.label6);

    SMemo1 = new CommentsEdit(fields);
    SMemo1->setObjectName(QStringLiteral("SMemo1"));
    PlaceAt(SMemo1, Geometry.memo);
    SMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SMemo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The comments are shown in the printed font and wrapped to the printed line, so the memo's lines are
    // the printed ones.
    SMemo1->setFont(Fonts::SerifPixels(CommentPages::MemoFontPixels));
    SMemo1->SetWrapWidth(CommentPages::MemoWrapPixels);
    SMemo1->setTabChangesFocus(true);
    SMemo1->installEventFilter(this);

    OKBtn = Button(this, "OKBtn", Texts::OkCaption, Geometry.ok);
    OKBtn->setIcon(ButtonGlyph(OKBtn, QStringLiteral("dialog-ok"), QStyle::SP_DialogOkButton));
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

    Cancel = Button(this, "Cancel", Texts::CancelCaption, Geometry.cancel);
    Cancel->setIcon(ButtonGlyph(Cancel, QStringLiteral("dialog-cancel"), QStyle::SP_DialogCancelButton));
    Cancel->setAutoDefault(false);
    // Esc reaches QDialog::reject, the same as this button.
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Each field is read by its caption; the comments have none on screen.
    Label1->setBuddy(Edit1);
    Label2->setBuddy(Edit2);
    Label3->setBuddy(Edit3);
    Label4->setBuddy(Edit4);
    SMemo1->setAccessibleName(Texts::CommentsCaption);

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, SMemo1);
}

bool NotesDialog::Run(PatientNotes& notes) {
    Edit1->setText(notes.Name);
    Edit2->setText(notes.IdNumber);
    Edit3->setText(notes.Date);
    Edit4->setText(notes.Examiner);
    SMemo1->SetLines(notes.Comments);
    Edit1->setFocus(Qt::OtherFocusReason);

    if (MessageBox::ExecModal(*this) != QDialog::Accepted) return false;

    notes.Name = CutToCharacters(Edit1->text(), PatientNotes::NameCapacity);
    notes.IdNumber = CutToCharacters(Edit2->text(), PatientNotes::IdNumberCapacity);
    notes.Date = CutToCharacters(Edit3->text(), PatientNotes::DateCapacity);
    notes.Examiner = CutToCharacters(Edit4->text(), PatientNotes::ExaminerCapacity);
    notes.Comments = SMemo1->Lines();
    return true;
}

void NotesDialog::ResetPageCounter() {
    Label6->setText(CommentPages::CounterText(0, 0));
    Label6->adjustSize();
}

void NotesDialog::UpdatePageCounter() {
    Label6->setText(CommentPages::CounterText(SMemo1->CaretLine(), SMemo1->LineCount()));
    Label6->adjustSize();
}

void NotesDialog::SMemo1KeyUp() {
    UpdatePageCounter();
}

bool NotesDialog::eventFilter(QObject* watched, QEvent* event) {
    // A held key repeats its presses but is released once.
    if (watched == SMemo1 && event->type() == QEvent::KeyRelease &&
        !static_cast<QKeyEvent*>(event)->isAutoRepeat())
        SMemo1KeyUp();
    return QDialog::eventFilter(watched, event);
}

void NotesDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(this);
}
