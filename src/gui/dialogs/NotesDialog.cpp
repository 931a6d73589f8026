/*
 * Edits a PatientNotes record in a modal dialog whose widgets are built once and reused. run
 * copies the record into the fields, waits for the dialog to close and copies the fields back only
 * when it was accepted. While the user types comments, the event filter on the memo catches key
 * releases and refreshes the page label from the caret line and line count. Positions come from
 * one geometry table in the dialog's client coordinates.
 */
#include "gui/dialogs/NotesDialog.h"

#include "core/report/CommentPages.h"
#include "core/text/DialogTexts.h"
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
// Pixels relative to the parent widget. With width 0 the height is ignored too.
struct Place {
    int left, top, width, height; // width 0: the label sizes itself to its text
};

struct NotesGeometry {
    QSize client{707, 493};
    Place frame{15, 15, 676, 411};
    Place nameLabel{34, 38, 0, 0};
    Place nameEdit{98, 34, 223, 24};
    Place idLabel{374, 32, 79, 35};
    Place idEdit{464, 36, 186, 24};
    Place nameRule{18, 74, 673, 9};
    Place divider{358, 74, 13, 59};
    Place dateLabel{34, 96, 0, 0};
    Place dateEdit{99, 92, 162, 24};
    Place examinerLabel{375, 96, 0, 0};
    Place examinerEdit{467, 92, 184, 24};
    Place commentsRule{18, 130, 671, 3};
    Place pageLabel{561, 140, 0, 0};
    Place memo{52, 164, 604, 243};
    Place ok{205, 441, 112, 38};
    Place cancel{391, 441, 112, 37};
    int textPixels = 13;
    int glyphSide = 16;
};
constexpr NotesGeometry Geometry;

// A label sized to its text must already have its text and font when it gets here; a later change
// of either needs another adjustSize.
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

// The validator is a child of the edit and is deleted with it. It limits what the user types,
// while run limits the result once more.
QLineEdit* entry(QWidget* owner, const char* name, int capacity, const Place& place) {
    auto* edit = new QLineEdit(owner);
    edit->setObjectName(QLatin1StringView(name));
    // The limit counts characters, not UTF-16 units, so it lives in the validator.
    edit->setValidator(new CapacityValidator(capacity, edit));
    placeAt(edit, place);
    return edit;
}

// Falls back to the style's own standard icon when the theme gives no pixmap. The option carries
// the button's palette and state to the style, which draws the greyed image from the normal one.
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
    // The drawing may be asked for after the button is gone. The QPointer is null by then, and the
    // result is an empty icon instead of a dangling access.
    return Glyphs::deferred([button = QPointer<const QWidget>(owner), themeName, fallback] {
        return button ? buttonGlyphNow(button, themeName, fallback) : QIcon();
    });
}

// Click focus keeps the buttons out of the Tab chain, so Tab moves only among the entry fields and
// the comments.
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
    setWindowTitle(Texts::NotesCaption);
    setFixedSize(Geometry.client);
    setFont(Fonts::sansPixels(Geometry.textPixels, true));

    // The frame first, so everything else lies above it.
    m_frame = bevel(this, "Bevel1", QFrame::Panel, Geometry.frame);

    // Labels, edits and memo share one regular black-on-white look; the buttons keep the bold font.
    auto* fields = new QWidget(this);
    // The container starts at the dialog's origin, so its children use the same coordinates as the
    // dialog. It ends at y = 441, the top edge of the buttons, and so does not cover them.
    fields->setGeometry(0, 0, Geometry.client.width(), Geometry.ok.top);
    // Set before the captions are created, since those without a fixed size are measured in the
    // font they inherit from here.
    fields->setFont(Fonts::sansPixels(Geometry.textPixels));
    QPalette look = fields->palette();
    look.setColor(QPalette::WindowText, Qt::black);
    look.setColor(QPalette::Text, Qt::black);
    look.setColor(QPalette::Base, Qt::white);
    fields->setPalette(look);

    m_nameLabel = caption(fields, "Label1", Texts::IdentCaptions[0], Geometry.nameLabel);
    m_nameEdit = entry(fields, "Edit1", PatientNotes::NameCapacity, Geometry.nameEdit);
    // The only caption that may wrap; its place therefore has a fixed width of 79 pixels and a
    // height of 35.
    m_idLabel = caption(fields, "Label2", Texts::IdentCaptions[1], Geometry.idLabel, true);
    m_idEdit = entry(fields, "Edit2", PatientNotes::IdNumberCapacity, Geometry.idEdit);
    m_nameRule = bevel(fields, "Bevel5", QFrame::HLine, Geometry.nameRule);
    m_divider = bevel(fields, "Bevel4", QFrame::VLine, Geometry.divider);
    m_dateLabel = caption(fields, "Label3", Texts::IdentCaptions[2], Geometry.dateLabel);
    m_dateEdit = entry(fields, "Edit3", PatientNotes::DateCapacity, Geometry.dateEdit);
    m_examinerLabel = caption(fields, "Label4", Texts::IdentCaptions[3], Geometry.examinerLabel);
    m_examinerEdit = entry(fields, "Edit4", PatientNotes::ExaminerCapacity, Geometry.examinerEdit);
    m_commentsRule = bevel(fields, "Bevel3", QFrame::HLine, Geometry.commentsRule);
    m_pageLabel = caption(fields, "Label6", Texts::NotesFirstCounter, Geometry.pageLabel);

    m_commentsEdit = new CommentsEdit(fields);
    m_commentsEdit->setObjectName(QStringLiteral("SMemo1"));
    placeAt(m_commentsEdit, Geometry.memo);
    m_commentsEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_commentsEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The comments are shown in the printed font and wrapped to the printed line, so the memo's lines are
    // the printed ones.
    m_commentsEdit->setFont(Fonts::serifPixels(CommentPages::MemoFontPixels));
    // Font size and wrap width both come from CommentPages, which also makes the counter text. A
    // different value here would break lines elsewhere and make the counter disagree with the
    // pages.
    m_commentsEdit->setWrapWidth(CommentPages::MemoWrapPixels);
    // Tab leaves the memo instead of inserting a tab character, so the keyboard can move on from
    // it.
    m_commentsEdit->setTabChangesFocus(true);
    m_commentsEdit->installEventFilter(this);

    m_okButton = button(this, "OKBtn", Texts::OkCaption, Geometry.ok);
    m_okButton->setIcon(buttonGlyph(m_okButton, QStringLiteral("dialog-ok"), QStyle::SP_DialogOkButton));
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);

    m_cancelButton = button(this, "Cancel", Texts::CancelCaption, Geometry.cancel);
    m_cancelButton->setIcon(
        buttonGlyph(m_cancelButton, QStringLiteral("dialog-cancel"), QStyle::SP_DialogCancelButton));
    // Push buttons in a dialog are auto-default at first and become the default when focused.
    // Without this, Enter could trigger Cancel after the button had taken the focus.
    m_cancelButton->setAutoDefault(false);
    // Esc reaches QDialog::reject, the same as this button.
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Each field is read by its caption; the comments have none on screen.
    m_nameLabel->setBuddy(m_nameEdit);
    m_idLabel->setBuddy(m_idEdit);
    m_dateLabel->setBuddy(m_dateEdit);
    m_examinerLabel->setBuddy(m_examinerEdit);
    m_commentsEdit->setAccessibleName(Texts::CommentsCaption);

    // Each call puts its second widget directly after its first, so the pairs must be chained in
    // this order.
    setTabOrder(m_nameEdit, m_idEdit);
    setTabOrder(m_idEdit, m_dateEdit);
    setTabOrder(m_dateEdit, m_examinerEdit);
    setTabOrder(m_examinerEdit, m_commentsEdit);
}

// Blocks until the dialog closes. When it returns false, notes is exactly as it was passed in. The
// page label is not changed here; resetPageCounter and updatePageCounter do that.
bool NotesDialog::run(PatientNotes& notes) {
    m_nameEdit->setText(notes.name);
    m_idEdit->setText(notes.idNumber);
    m_dateEdit->setText(notes.date);
    m_examinerEdit->setText(notes.examiner);
    m_commentsEdit->setLines(notes.comments);
    // The dialog is reused, so without this the focus would stay where the last run left it, for
    // example on a clicked button.
    m_nameEdit->setFocus(Qt::OtherFocusReason);

    // Going through execModal lets a queued action fill in the fields and choose the result
    // without a window on screen.
    if (MessageBox::execModal(*this) != QDialog::Accepted) return false;

    // setText accepts text that the validator would refuse, so an overlong value from the record
    // can still be in a field. The cut keeps each stored value within its capacity.
    notes.name = cutToCharacters(m_nameEdit->text(), PatientNotes::NameCapacity);
    notes.idNumber = cutToCharacters(m_idEdit->text(), PatientNotes::IdNumberCapacity);
    notes.date = cutToCharacters(m_dateEdit->text(), PatientNotes::DateCapacity);
    notes.examiner = cutToCharacters(m_examinerEdit->text(), PatientNotes::ExaminerCapacity);
    notes.comments = m_commentsEdit->lines();
    return true;
}

void NotesDialog::resetPageCounter() {
    m_pageLabel->setText(CommentPages::counterText(0, 0));
    m_pageLabel->adjustSize();
}

// The label was sized to its previous text, so a longer counter would be clipped without the new
// adjustSize.
void NotesDialog::updatePageCounter() {
    m_pageLabel->setText(CommentPages::counterText(m_commentsEdit->caretLine(), m_commentsEdit->lineCount()));
    m_pageLabel->adjustSize();
}

void NotesDialog::commentsKeyReleased() {
    updatePageCounter();
}

bool NotesDialog::eventFilter(QObject* watched, QEvent* event) {
    // A held key repeats its presses but is released once.
    if (watched == m_commentsEdit && event->type() == QEvent::KeyRelease &&
        !static_cast<QKeyEvent*>(event)->isAutoRepeat())
        commentsKeyReleased();
    // The release is only observed: the base class's answer is returned, so the memo still gets
    // the event. The caret has already moved by then, since the memo handled the key press
    // earlier.
    return QDialog::eventFilter(watched, event);
}

// Centres again at every opening, so a position the user dragged the dialog to is not kept.
void NotesDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnScreen(this);
}
