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

void placeAt(QWidget* widget, const Place& place) {
    if (place.width > 0)
        widget->setGeometry(place.left, place.top, place.width, place.height);
    else {
        widget->adjustSize();
        widget->move(place.left, place.top);
    }
}

QFrame* bevel(QWidget* owner, const char* name, QFrame::Shape shape, const Place& place) {
    auto* bevel = new QFrame(owner);
    bevel->setObjectName(QLatin1StringView(name));
    bevel->setFrameStyle(shape | QFrame::Sunken);
    bevel->setGeometry(place.left, place.top, place.width, place.height);
    return bevel;
}

QLabel* caption(QWidget* owner, const char* name, const QString& text, const Place& place,
                bool twoLines = false) {
    auto* label = new QLabel(text, owner);
    label->setObjectName(QLatin1StringView(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(twoLines);
    placeAt(label, place);
    return label;
}

QLineEdit* entry(QWidget* owner, const char* name, int capacity, const Place& place) {
    auto* edit = new QLineEdit(owner);
    edit->setObjectName(QLatin1StringView(name));
    // The limit counts characters, not UTF-16 units, so it lives in the validator.
    edit->setValidator(new CapacityValidator(capacity, edit));
    placeAt(edit, place);
    return edit;
}

QIcon buttonGlyphNow(const QWidget* button, const QString& themeName, QStyle::StandardPixmap fallback) {
    QPixmap normal = Glyphs::toolbar(themeName).pixmap(Geometry.glyphSide, Geometry.glyphSide);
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
QIcon buttonGlyph(const QWidget* owner, const QString& themeName, QStyle::StandardPixmap fallback) {
    return Glyphs::deferred([button = QPointer<const QWidget>(owner), themeName, fallback] {
        return button ? buttonGlyphNow(button, themeName, fallback) : QIcon();
    });
}

QPushButton* button(QWidget* owner, const char* name, const QString& text, const Place& place) {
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
    setFont(Fonts::sansPixels(Geometry.textPixels, true));

    // The frame first, so everything else lies above it.
    m_bevel1 = bevel(this, "Bevel1", QFrame::Panel, Geometry.bevel1);

    // Labels, edits and memo share one regular black-on-white look; the buttons keep the bold font.
    auto* fields = new QWidget(this);
    fields->setGeometry(0, 0, Geometry.client.width(), Geometry.ok.top);
    fields->setFont(Fonts::sansPixels(Geometry.textPixels));
    QPalette look = fields->palette();
    look.setColor(QPalette::WindowText, Qt::black);
    look.setColor(QPalette::Text, Qt::black);
    look.setColor(QPalette::Base, Qt::white);
    fields->setPalette(look);

    m_label1 = caption(fields, "Label1", Texts::IdentCaptions[0], Geometry.label1);
    m_edit1 = entry(fields, "Edit1", PatientNotes::NameCapacity, Geometry.edit1);
    m_label2 = caption(fields, "Label2", Texts::IdentCaptions[1], Geometry.label2, true);
    m_edit2 = entry(fields, "Edit2", PatientNotes::IdNumberCapacity, Geometry.edit2);
    m_bevel5 = bevel(fields, "Bevel5", QFrame::HLine, Geometry.bevel5);
    m_bevel4 = bevel(fields, "Bevel4", QFrame::VLine, Geometry.bevel4);
    m_label3 = caption(fields, "Label3", Texts::IdentCaptions[2], Geometry.label3);
    m_edit3 = entry(fields, "Edit3", PatientNotes::DateCapacity, Geometry.edit3);
    m_label4 = caption(fields, "Label4", Texts::IdentCaptions[3], Geometry.label4);
    m_edit4 = entry(fields, "Edit4", PatientNotes::ExaminerCapacity, Geometry.edit4);
    m_bevel3 = bevel(fields, "Bevel3", QFrame::HLine, Geometry.bevel3);
    m_label6 = caption(fields, "Label6", FirstCounter, Geometry.label6);

    m_sMemo1 = new CommentsEdit(fields);
    m_sMemo1->setObjectName(QStringLiteral("SMemo1"));
    placeAt(m_sMemo1, Geometry.memo);
    m_sMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_sMemo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The comments are shown in the printed font and wrapped to the printed line, so the memo's lines are
    // the printed ones.
    m_sMemo1->setFont(Fonts::serifPixels(CommentPages::MemoFontPixels));
    m_sMemo1->setWrapWidth(CommentPages::MemoWrapPixels);
    m_sMemo1->setTabChangesFocus(true);
    m_sMemo1->installEventFilter(this);

    m_okBtn = button(this, "OKBtn", Texts::OkCaption, Geometry.ok);
    m_okBtn->setIcon(buttonGlyph(m_okBtn, QStringLiteral("dialog-ok"), QStyle::SP_DialogOkButton));
    m_okBtn->setDefault(true);
    connect(m_okBtn, &QPushButton::clicked, this, &QDialog::accept);

    m_cancel = button(this, "Cancel", Texts::CancelCaption, Geometry.cancel);
    m_cancel->setIcon(buttonGlyph(m_cancel, QStringLiteral("dialog-cancel"), QStyle::SP_DialogCancelButton));
    m_cancel->setAutoDefault(false);
    // Esc reaches QDialog::reject, the same as this button.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Each field is read by its caption; the comments have none on screen.
    m_label1->setBuddy(m_edit1);
    m_label2->setBuddy(m_edit2);
    m_label3->setBuddy(m_edit3);
    m_label4->setBuddy(m_edit4);
    m_sMemo1->setAccessibleName(Texts::CommentsCaption);

    setTabOrder(m_edit1, m_edit2);
    setTabOrder(m_edit2, m_edit3);
    setTabOrder(m_edit3, m_edit4);
    setTabOrder(m_edit4, m_sMemo1);
}

bool NotesDialog::run(PatientNotes& notes) {
    m_edit1->setText(notes.name);
    m_edit2->setText(notes.idNumber);
    m_edit3->setText(notes.date);
    m_edit4->setText(notes.examiner);
    m_sMemo1->setLines(notes.comments);
    m_edit1->setFocus(Qt::OtherFocusReason);

    if (MessageBox::execModal(*this) != QDialog::Accepted) return false;

    notes.name = cutToCharacters(m_edit1->text(), PatientNotes::NameCapacity);
    notes.idNumber = cutToCharacters(m_edit2->text(), PatientNotes::IdNumberCapacity);
    notes.date = cutToCharacters(m_edit3->text(), PatientNotes::DateCapacity);
    notes.examiner = cutToCharacters(m_edit4->text(), PatientNotes::ExaminerCapacity);
    notes.comments = m_sMemo1->lines();
    return true;
}

void NotesDialog::resetPageCounter() {
    m_label6->setText(CommentPages::counterText(0, 0));
    m_label6->adjustSize();
}

void NotesDialog::updatePageCounter() {
    m_label6->setText(CommentPages::counterText(m_sMemo1->caretLine(), m_sMemo1->lineCount()));
    m_label6->adjustSize();
}

void NotesDialog::sMemo1KeyUp() {
    updatePageCounter();
}

bool NotesDialog::eventFilter(QObject* watched, QEvent* event) {
    // A held key repeats its presses but is released once.
    if (watched == m_sMemo1 && event->type() == QEvent::KeyRelease &&
        !static_cast<QKeyEvent*>(event)->isAutoRepeat())
        sMemo1KeyUp();
    return QDialog::eventFilter(watched, event);
}

void NotesDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnScreen(this);
}
