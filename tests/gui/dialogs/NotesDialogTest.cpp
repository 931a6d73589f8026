// The notes dialog driven as a user would, answered through the modal seam instead of being shown.
#include "gui/dialogs/NotesDialog.h"
#include "gui/desktop/MessageBox.h"
#include "gui/widgets/CappedText.h"
#include "gui/widgets/CommentsEdit.h"
#include "support/FindControl.h"
#include "support/NotesSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The dialog's controls, found by their names.
struct Notes {
    // Keeps a reference to the dialog and plain pointers to its controls, so a Notes may be used
    // only while that dialog exists.
    explicit Notes(NotesDialog& shown)
        : dialog(shown)
        , nameEdit(findControl<QLineEdit>(shown, "Edit1"))
        , idEdit(findControl<QLineEdit>(shown, "Edit2"))
        , dateEdit(findControl<QLineEdit>(shown, "Edit3"))
        , examinerEdit(findControl<QLineEdit>(shown, "Edit4"))
        , comments(findControl<CommentsEdit>(shown, "SMemo1"))
        , pageLabel(findControl<QLabel>(shown, "Label6"))
        , okButton(findControl<QPushButton>(shown, "OKBtn"))
        , cancelButton(findControl<QPushButton>(shown, "Cancel")) {}
    NotesDialog& dialog;
    QLineEdit* nameEdit;
    QLineEdit* idEdit;
    QLineEdit* dateEdit;
    QLineEdit* examinerEdit;
    CommentsEdit* comments;
    QLabel* pageLabel;
    QPushButton* okButton;
    QPushButton* cancelButton;
};

// Runs one NotesDialog against m_record. open() queues the test's actions for the modal seam and
// then calls run(), whose result is true after OK and false after cancelling. The dialog lives for
// the whole test, so a test can open it repeatedly and check what carries over, such as the page
// counter, and what must not, such as an abandoned draft.
class NotesDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        MessageBox::setHeadless(true);
        MessageBox::clearHistory();
        m_dialog = std::make_unique<NotesDialog>();
    }
    void TearDown() override { EXPECT_EQ(MessageBox::unansweredCount(), 0); }

    // Opens the dialog on the record; `user` acts on it and closes it.
    bool open(const std::function<void(Notes&)>& user) {
        // Captures by reference, which holds because run() calls this before open() returns.
        MessageBox::setNextModal([&](QDialog& shown) {
            auto& notes = static_cast<NotesDialog&>(shown);
            notes.setResult(QDialog::Rejected); // as exec() starts
            notes.show();                       // the default button only answers Enter in a visible dialog
            Notes controls(notes);
            user(controls);
            // Covers actions that leave the dialog open. Hiding does not change the result, which
            // then stays Rejected from above.
            notes.hide();
            return notes.result();
        });
        // The record is both source and target: the controls are filled from it, and OK writes the
        // entries back to it.
        return m_dialog->run(m_record);
    }
    Notes controls() const { return Notes(*m_dialog); }

    static void ok(Notes& d) { QTest::mouseClick(d.okButton, Qt::LeftButton); }
    static void cancel(Notes& d) { QTest::mouseClick(d.cancelButton, Qt::LeftButton); }

    static void moveCaretToEnd(CommentsEdit* memo) {
        // textCursor() returns a copy, so moving it has no effect on the memo until
        // setTextCursor() hands it back.
        QTextCursor end = memo->textCursor();
        end.movePosition(QTextCursor::End);
        memo->setTextCursor(end);
    }

    // Gives a new record on each call, so a test can fill m_record with it and later compare
    // against an untouched one. The empty middle comment line makes sure blank lines are covered
    // too.
    static PatientNotes filled() {
        PatientNotes notes;
        notes.name = QStringLiteral("María José");
        notes.idNumber = QStringLiteral("12-345");
        notes.date = QStringLiteral("3 de mayo");
        notes.examiner = QStringLiteral("Dr. Ruiz");
        notes.comments = {QStringLiteral("primera"), QString(), QStringLiteral("tercera")};
        return notes;
    }

    // Compares field by field, so a failure shows which entry differs.
    static void expectSame(const PatientNotes& a, const PatientNotes& b) {
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.idNumber, b.idNumber);
        EXPECT_EQ(a.date, b.date);
        EXPECT_EQ(a.examiner, b.examiner);
        EXPECT_EQ(a.comments, b.comments);
    }

    std::unique_ptr<NotesDialog> m_dialog;
    PatientNotes m_record;
};

TEST_F(NotesDialogTest, EveryControlUnderItsName) {
    expectNamedControls(*m_dialog, "PatientIdent",
                        {{"Bevel1", &QFrame::staticMetaObject},
                         {"Label1", &QLabel::staticMetaObject},
                         {"Edit1", &QLineEdit::staticMetaObject},
                         {"Label2", &QLabel::staticMetaObject},
                         {"Edit2", &QLineEdit::staticMetaObject},
                         {"Bevel5", &QFrame::staticMetaObject},
                         {"Bevel4", &QFrame::staticMetaObject},
                         {"Label3", &QLabel::staticMetaObject},
                         {"Edit3", &QLineEdit::staticMetaObject},
                         {"Label4", &QLabel::staticMetaObject},
                         {"Edit4", &QLineEdit::staticMetaObject},
                         {"Bevel3", &QFrame::staticMetaObject},
                         {"Label6", &QLabel::staticMetaObject},
                         {"SMemo1", &CommentsEdit::staticMetaObject},
                         {"OKBtn", &QPushButton::staticMetaObject},
                         {"Cancel", &QPushButton::staticMetaObject}});
}

TEST_F(NotesDialogTest, StartsAsDesigned) {
    const Notes d = controls();
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral(" Notas"));
    EXPECT_EQ(m_dialog->size(), QSize(707, 493));
    // The label starts with this Spanish text. Once the counter has rewritten it, it reads "Page",
    // as the page counter tests expect.
    EXPECT_EQ(d.pageLabel->text(), QStringLiteral("Página 1/1"));
    EXPECT_TRUE(d.okButton->isDefault());
    EXPECT_FALSE(d.okButton->icon().isNull());
    EXPECT_FALSE(d.cancelButton->icon().isNull());
    // The buttons stay out of the Tab order, so the walk below has to pass over them.
    for (QPushButton* button : {d.okButton, d.cancelButton})
        EXPECT_FALSE(button->focusPolicy() & Qt::TabFocus) << button->text().toStdString();

    // Tab walks the entries in order and comes round again.
    QWidget* expected[] = {d.idEdit, d.dateEdit, d.examinerEdit, d.comments, d.nameEdit};
    // The walk starts at the name entry, which therefore comes last in the expected list: the
    // focus chain is a ring, and the step after the comments leads back to it.
    QWidget* at = d.nameEdit;
    for (QWidget* next : expected) {
        at = at->nextInFocusChain();
        // The focus chain also holds labels, frames and buttons, which are not Tab stops here, so
        // the loop goes on to the next widget that is one.
        while (!(at->focusPolicy() & Qt::TabFocus))
            at = at->nextInFocusChain();
        EXPECT_EQ(at, next);
    }
}

TEST_F(NotesDialogTest, OkStoresTheEntriesAndReopeningShowsThem) {
    const PatientNotes typed = filled();
    EXPECT_TRUE(open([&](Notes& d) {
        EXPECT_EQ(d.dialog.focusWidget(), d.nameEdit);
        type(d.nameEdit, typed.name);
        type(d.idEdit, typed.idNumber);
        type(d.dateEdit, typed.date);
        type(d.examinerEdit, typed.examiner);
        type(d.comments, QStringLiteral("primera"));
        // In the memo Return breaks the line instead of confirming the dialog. Pressed twice, it
        // leaves an empty line between the two texts, which matches the three comment lines of
        // filled().
        QTest::keyClick(d.comments, Qt::Key_Return);
        QTest::keyClick(d.comments, Qt::Key_Return);
        type(d.comments, QStringLiteral("tercera"));
        ok(d);
    }));
    expectSame(m_record, typed);

    // The second opening must fill the controls from the stored record. It is cancelled, so open()
    // returns false this time.
    EXPECT_FALSE(open([&](Notes& d) {
        EXPECT_EQ(d.nameEdit->text(), typed.name);
        EXPECT_EQ(d.idEdit->text(), typed.idNumber);
        EXPECT_EQ(d.dateEdit->text(), typed.date);
        EXPECT_EQ(d.examinerEdit->text(), typed.examiner);
        EXPECT_EQ(d.comments->lines(), typed.comments);
        cancel(d);
    }));
}

TEST_F(NotesDialogTest, EnterInAnEntryConfirms) {
    EXPECT_TRUE(open([](Notes& d) {
        type(d.dateEdit, QStringLiteral("hoy"));
        // Return in a line entry presses the default button, which is OK, so the dialog closes as
        // confirmed without a click.
        QTest::keyClick(d.dateEdit, Qt::Key_Return);
    }));
    EXPECT_EQ(m_record.date, QStringLiteral("hoy"));
}

TEST_F(NotesDialogTest, AnEntryEmptiedAndConfirmedStaysEmpty) {
    m_record = filled();
    EXPECT_TRUE(open([](Notes& d) {
        d.nameEdit->selectAll();
        QTest::keyClick(d.nameEdit, Qt::Key_Backspace);
        d.comments->selectAll();
        QTest::keyClick(d.comments, Qt::Key_Backspace);
        ok(d);
    }));
    EXPECT_TRUE(m_record.name.isEmpty());
    // An emptied memo still holds one empty paragraph, yet the record must get an empty list and
    // not a list with one empty line.
    EXPECT_TRUE(m_record.comments.isEmpty());
    // An entry that was not touched keeps its value when the others are emptied and confirmed.
    EXPECT_EQ(m_record.examiner, filled().examiner);
}

TEST_F(NotesDialogTest, CancelEscAndCloseChangeNothingAndReopeningDiscardsTheDraft) {
    // Each way of leaving without OK gets the same draft and the same checks. The memo has its own
    // Esc case because a text editor handles keys itself, and the key still has to close the
    // dialog.
    const std::pair<const char*, std::function<void(Notes&)>> closers[] = {
        {"Cancel", cancel},
        {"Esc in an entry", [](Notes& d) { QTest::keyClick(d.idEdit, Qt::Key_Escape); }},
        {"Esc in the memo", [](Notes& d) { QTest::keyClick(d.comments, Qt::Key_Escape); }},
        {"close box", [](Notes& d) { d.dialog.close(); }},
    };
    for (const auto& closer : closers) {
        SCOPED_TRACE(closer.first);
        // Restored for each way of closing, so that a failure in one does not spoil the next.
        m_record = filled();
        EXPECT_FALSE(open([&](Notes& d) {
            type(d.nameEdit, QStringLiteral(" borrador"));
            d.examinerEdit->clear();
            type(d.comments, QStringLiteral("borrador"));
            closer.second(d);
        }));
        expectSame(m_record, filled());
        // Opens once more to show that the controls are loaded from the record again; otherwise
        // the abandoned draft would still be in them.
        EXPECT_FALSE(open([&](Notes& d) {
            EXPECT_EQ(d.nameEdit->text(), m_record.name);
            EXPECT_EQ(d.examinerEdit->text(), m_record.examiner);
            EXPECT_EQ(d.comments->lines(), m_record.comments);
            cancel(d);
        }));
    }
}

TEST_F(NotesDialogTest, HundredsOfCommentLinesRoundTripInOrder) {
    for (int i = 0; i < 700; ++i)
        m_record.comments.append(i % 7 == 3 ? QString() : QStringLiteral("línea %1 ñ").arg(i));
    m_record.comments.append(QString()); // an empty last line is kept too
    // Copied first, because OK writes to m_record and the comparison would otherwise have nothing
    // independent to go by.
    const QStringList before = m_record.comments;
    EXPECT_TRUE(open([&](Notes& d) {
        EXPECT_EQ(d.comments->lines(), before);
        ok(d);
    }));
    EXPECT_EQ(m_record.comments, before);
}

TEST_F(NotesDialogTest, TextsOutsideLatin1Survive) {
    const QString name = QStringLiteral("Nguyễn Łukasz");
    // The first character lies outside the basic plane and takes two UTF-16 units, so this also
    // covers surrogate pairs.
    const QString id = QStringLiteral("𠮷田 №42");
    const QString comment = QStringLiteral("Ελληνικά, русский, 中文 😀");
    EXPECT_TRUE(open([&](Notes& d) {
        type(d.nameEdit, name);
        type(d.idEdit, id);
        type(d.comments, comment);
        ok(d);
    }));
    EXPECT_EQ(m_record.name, name);
    EXPECT_EQ(m_record.idNumber, id);
    EXPECT_EQ(m_record.comments, QStringList{comment});
}

TEST_F(NotesDialogTest, LongInputIsCutToCapacityWithoutSplittingACharacter) {
    // 40 characters, every other one outside the basic plane: 60 UTF-16 units.
    QString forty;
    for (int i = 0; i < 20; ++i)
        forty += QStringLiteral("ł𝐀");
    const QString date = QStringLiteral("miércoles, 31 de diciembre de 2025");
    EXPECT_TRUE(open([&](Notes& d) {
        type(d.nameEdit, forty); // typed: the 32nd character is refused
        d.idEdit->insert(forty); // pasted: what fits is kept
        type(d.dateEdit, date);
        // Setting the text from code must respect the limit as well, so the entry is already full
        // when the key is typed.
        d.examinerEdit->setText(forty);
        QTest::keyClick(d.examinerEdit, Qt::Key_Home);
        type(d.examinerEdit, QStringLiteral("X")); // full: nothing goes in at the front
        ok(d);
    }));
    // Typing, inserting and setting must all end with the same 31 characters: 16 of one unit and
    // 15 of two.
    const QString name = cutToCharacters(forty, 31);
    ASSERT_EQ(name.size(), 46); // 16 + 2 x 15 units: no half of a pair
    EXPECT_EQ(m_record.name, name);
    EXPECT_EQ(m_record.idNumber, name);
    EXPECT_EQ(m_record.examiner, name);
    // The date entry takes 23 characters, not 31. The text has 34 and no surrogate pairs, so
    // left() cuts it correctly, after "diciem".
    EXPECT_EQ(m_record.date, date.left(23));
}

// Pastes with the keyboard at a caret, as the user does; the text before and after the caret stays whole.
TEST_F(NotesDialogTest, PasteGoesInAtTheCaretAsSingleLineTextCutToWhatFits) {
    const QString accent = QStringLiteral("\u0301");
    struct Case {
        const char* what;
        // Pointers to members name the entry and the record field that belongs to it, so one loop
        // can check both what is shown and what is stored.
        QLineEdit* Notes::*field;
        QString PatientNotes::*stored;
        QString before;
        int caret;
        QString pasted;
        QString after;
    };
    // In the first case 19 of 31 characters are used, so the first 12 pasted ones fit, "Pablo
    // Martin", and go in before "Perez". In the date entry 23 - 9 leaves room for 14 of the 30. A
    // carriage return with its line feed becomes one space, while a tab, a control character and
    // each Unicode separator become a space apiece, hence the three spaces before "Gil".
    const Case cases[] = {
        {"in the middle of a full field", &Notes::idEdit, &PatientNotes::idNumber,
         QStringLiteral("Historia 4455 Perez"), 14, QStringLiteral("Pablo Martin Perez Gomez "),
         QStringLiteral("Historia 4455 Pablo MartinPerez")},
        {"at the front", &Notes::dateEdit, &PatientNotes::date, QStringLiteral("1 de mayo"), 0,
         QString(30, QLatin1Char('x')), QString(14, QLatin1Char('x')) + QStringLiteral("1 de mayo")},
        {"a line break", &Notes::nameEdit, &PatientNotes::name, QString(), 0, QStringLiteral("Ana\nLópez"),
         QStringLiteral("Ana López")},
        {"breaks, tabs and controls", &Notes::nameEdit, &PatientNotes::name, QStringLiteral("Gil"), 0,
         QStringLiteral("Ana\r\nMaría\tLópez\u0007\u2028\u2029"), QStringLiteral("Ana María López   Gil")},
        {"markup stays text", &Notes::examinerEdit, &PatientNotes::examiner, QString(), 0,
         QStringLiteral("<b>Dra.</b> Ruiz"), QStringLiteral("<b>Dra.</b> Ruiz")},
        // One letter with 31 marks is one character still; one with 300 is not taken, nor what follows it.
        {"a long character", &Notes::nameEdit, &PatientNotes::name, QString(), 0,
         QStringLiteral("e") + accent.repeated(31), QStringLiteral("e") + accent.repeated(31)},
        {"an overlong character", &Notes::nameEdit, &PatientNotes::name, QStringLiteral("!"), 0,
         QStringLiteral("Eva a") + accent.repeated(300) + QStringLiteral("b"), QStringLiteral("Eva !")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from an empty record, so nothing stored by the case before can satisfy
        // the check.
        m_record = PatientNotes();
        EXPECT_TRUE(open([&](Notes& d) {
            QLineEdit* edit = d.*c.field;
            edit->setText(c.before);
            // Has to follow setText(), which puts the caret at the end.
            edit->setCursorPosition(c.caret);
            QGuiApplication::clipboard()->setText(c.pasted);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(edit->text(), c.after);
            ok(d);
        }));
        EXPECT_EQ(m_record.*c.stored, c.after);
    }
}

TEST_F(NotesDialogTest, ATypedMarkBeyondACharactersLimitIsRefused) {
    // A letter with 31 combining marks is the longest character the entry takes, 32 code points in
    // all.
    const QString full = QStringLiteral("e") + QString(31, QChar(0x0301));
    EXPECT_TRUE(open([&](Notes& d) {
        type(d.nameEdit, full);
        type(d.nameEdit, QStringLiteral("\u0301"));
        // The entry itself is not full, as it holds one character so far. The extra mark is
        // refused, but a letter that begins a new character still goes in.
        type(d.nameEdit, QStringLiteral("x"));
        ok(d);
    }));
    EXPECT_EQ(m_record.name, full + QStringLiteral("x"));
}

TEST_F(NotesDialogTest, PageCounterFollowsKeyReleasesInTheMemo) {
    struct Case {
        int lines;
        const char* counter;
    };
    // The first page ends after 25 lines, since 26 give two pages. Later pages are not counted the
    // same way: 81 lines give 3, where dividing by 25 and rounding up would give 4. The empty memo
    // comes last and must bring the label back from 3/3 to 1/1.
    for (const Case c : {Case{25, "Page 1/1"}, {26, "Page 2/2"}, {81, "Page 3/3"}, {0, "Page 1/1"}}) {
        EXPECT_FALSE(open([&](Notes& d) {
            QStringList lines;
            for (int i = 0; i < c.lines; ++i)
                lines.append(QStringLiteral("comentario %1").arg(i));
            d.comments->setLines(lines);
            moveCaretToEnd(d.comments);
            // Filling the memo and moving the caret from code send no key release. End leaves the
            // caret where it is, and its release makes the label follow.
            QTest::keyClick(d.comments, Qt::Key_End);
            EXPECT_EQ(d.pageLabel->text(), QString::fromLatin1(c.counter)) << c.lines << " lines";
            cancel(d);
        }));
    }
}

TEST_F(NotesDialogTest, PageCounterIgnoresOpeningClickingScrollingAndRepeats) {
    for (int i = 0; i < 81; ++i)
        m_record.comments.append(QStringLiteral("c%1").arg(i));
    EXPECT_FALSE(open([](Notes& d) {
        // The record has 81 lines, yet opening the dialog does not count them, so the label still
        // shows its starting text.
        EXPECT_EQ(d.pageLabel->text(), QStringLiteral("Página 1/1"));
        moveCaretToEnd(d.comments);
        QTest::keyClick(d.comments, Qt::Key_End);
        EXPECT_EQ(d.pageLabel->text(), QStringLiteral("Page 3/3"));

        // Puts the caret on the first page, so a click or scroll that did recount would no longer
        // show page 3.
        d.comments->moveCursor(QTextCursor::Start);
        QTest::mouseClick(d.comments->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        d.comments->verticalScrollBar()->setValue(0);
        // The last argument marks this release as a repeat, as sent while a key is held down. The
        // event is built by hand because keyClick() sends an ordinary press and release.
        QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(d.comments, &repeat);
        EXPECT_EQ(d.pageLabel->text(), QStringLiteral("Page 3/3"));
        cancel(d);
    }));
    // The label belongs to the dialog, not to the record, so closing and opening again leaves the
    // old count in place.
    EXPECT_FALSE(open([](Notes& d) {
        EXPECT_EQ(d.pageLabel->text(), QStringLiteral("Page 3/3"));
        cancel(d);
    }));
    // An explicit reset is what takes the counter back to the first page, and it writes "Page",
    // not the starting "Página".
    m_dialog->resetPageCounter();
    EXPECT_EQ(controls().pageLabel->text(), QStringLiteral("Page 1/1"));
}

} // namespace
