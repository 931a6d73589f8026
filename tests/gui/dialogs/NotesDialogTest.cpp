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
    explicit Notes(NotesDialog& shown)
        : dialog(shown)
        , Edit1(FindControl<QLineEdit>(shown, "Edit1"))
        , Edit2(FindControl<QLineEdit>(shown, "Edit2"))
        , Edit3(FindControl<QLineEdit>(shown, "Edit3"))
        , Edit4(FindControl<QLineEdit>(shown, "Edit4"))
        , SMemo1(FindControl<CommentsEdit>(shown, "SMemo1"))
        , Label6(FindControl<QLabel>(shown, "Label6"))
        , OKBtn(FindControl<QPushButton>(shown, "OKBtn"))
        , Cancel(FindControl<QPushButton>(shown, "Cancel")) {}
    NotesDialog& dialog;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    CommentsEdit* SMemo1;
    QLabel* Label6;
    QPushButton* OKBtn;
    QPushButton* Cancel;
};

class NotesDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        MessageBox::SetHeadless(true);
        MessageBox::ClearHistory();
        dialog = std::make_unique<NotesDialog>();
    }
    void TearDown() override { EXPECT_EQ(MessageBox::UnansweredCount(), 0); }

    // Opens the dialog on the record; `user` acts on it and closes it.
    bool Open(const std::function<void(Notes&)>& user) {
        MessageBox::SetNextModal([&](QDialog& shown) {
            auto& notes = static_cast<NotesDialog&>(shown);
            notes.setResult(QDialog::Rejected); // as exec() starts
            notes.show();                       // the default button only answers Enter in a visible dialog
            Notes controls(notes);
            user(controls);
            notes.hide();
            return notes.result();
        });
        return dialog->Run(record);
    }
    Notes Controls() const { return Notes(*dialog); }

    static void Ok(Notes& d) { QTest::mouseClick(d.OKBtn, Qt::LeftButton); }
    static void Cancel(Notes& d) { QTest::mouseClick(d.Cancel, Qt::LeftButton); }

    static void MoveCaretToEnd(CommentsEdit* memo) {
        QTextCursor end = memo->textCursor();
        end.movePosition(QTextCursor::End);
        memo->setTextCursor(end);
    }

    static PatientNotes Filled() {
        PatientNotes notes;
        notes.Name = QStringLiteral("María José");
        notes.IdNumber = QStringLiteral("12-345");
        notes.Date = QStringLiteral("3 de mayo");
        notes.Examiner = QStringLiteral("Dr. Ruiz");
        notes.Comments = {QStringLiteral("primera"), QString(), QStringLiteral("tercera")};
        return notes;
    }

    static void ExpectSame(const PatientNotes& a, const PatientNotes& b) {
        EXPECT_EQ(a.Name, b.Name);
        EXPECT_EQ(a.IdNumber, b.IdNumber);
        EXPECT_EQ(a.Date, b.Date);
        EXPECT_EQ(a.Examiner, b.Examiner);
        EXPECT_EQ(a.Comments, b.Comments);
    }

    std::unique_ptr<NotesDialog> dialog;
    PatientNotes record;
};

TEST_F(NotesDialogTest, EveryControlUnderItsName) {
    ExpectNamedControls(*dialog, "PatientIdent",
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
    const Notes d = Controls();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral(" Notas"));
    EXPECT_EQ(dialog->size(), QSize(707, 493));
    EXPECT_EQ(d.Label6->text(), QStringLiteral("Página 1/1"));
    EXPECT_TRUE(d.OKBtn->isDefault());
    EXPECT_FALSE(d.OKBtn->icon().isNull());
    EXPECT_FALSE(d.Cancel->icon().isNull());
    for (QPushButton* button : {d.OKBtn, d.Cancel})
        EXPECT_FALSE(button->focusPolicy() & Qt::TabFocus) << button->text().toStdString();

    // Tab walks the entries in order and comes round again.
    QWidget* expected[] = {d.Edit2, d.Edit3, d.Edit4, d.SMemo1, d.Edit1};
    QWidget* at = d.Edit1;
    for (QWidget* next : expected) {
        at = at->nextInFocusChain();
        while (!(at->focusPolicy() & Qt::TabFocus))
            at = at->nextInFocusChain();
        EXPECT_EQ(at, next);
    }
}

TEST_F(NotesDialogTest, OkStoresTheEntriesAndReopeningShowsThem) {
    const PatientNotes typed = Filled();
    EXPECT_TRUE(Open([&](Notes& d) {
        EXPECT_EQ(d.dialog.focusWidget(), d.Edit1);
        Type(d.Edit1, typed.Name);
        Type(d.Edit2, typed.IdNumber);
        Type(d.Edit3, typed.Date);
        Type(d.Edit4, typed.Examiner);
        Type(d.SMemo1, QStringLiteral("primera"));
        QTest::keyClick(d.SMemo1, Qt::Key_Return);
        QTest::keyClick(d.SMemo1, Qt::Key_Return);
        Type(d.SMemo1, QStringLiteral("tercera"));
        Ok(d);
    }));
    ExpectSame(record, typed);

    EXPECT_FALSE(Open([&](Notes& d) {
        EXPECT_EQ(d.Edit1->text(), typed.Name);
        EXPECT_EQ(d.Edit2->text(), typed.IdNumber);
        EXPECT_EQ(d.Edit3->text(), typed.Date);
        EXPECT_EQ(d.Edit4->text(), typed.Examiner);
        EXPECT_EQ(d.SMemo1->Lines(), typed.Comments);
        Cancel(d);
    }));
}

TEST_F(NotesDialogTest, EnterInAnEntryConfirms) {
    EXPECT_TRUE(Open([](Notes& d) {
        Type(d.Edit3, QStringLiteral("hoy"));
        QTest::keyClick(d.Edit3, Qt::Key_Return);
    }));
    EXPECT_EQ(record.Date, QStringLiteral("hoy"));
}

TEST_F(NotesDialogTest, AnEntryEmptiedAndConfirmedStaysEmpty) {
    record = Filled();
    EXPECT_TRUE(Open([](Notes& d) {
        d.Edit1->selectAll();
        QTest::keyClick(d.Edit1, Qt::Key_Backspace);
        d.SMemo1->selectAll();
        QTest::keyClick(d.SMemo1, Qt::Key_Backspace);
        Ok(d);
    }));
    EXPECT_TRUE(record.Name.isEmpty());
    EXPECT_TRUE(record.Comments.isEmpty());
    EXPECT_EQ(record.Examiner, Filled().Examiner);
}

TEST_F(NotesDialogTest, CancelEscAndCloseChangeNothingAndReopeningDiscardsTheDraft) {
    const std::pair<const char*, std::function<void(Notes&)>> closers[] = {
        {"Cancel", Cancel},
        {"Esc in an entry", [](Notes& d) { QTest::keyClick(d.Edit2, Qt::Key_Escape); }},
        {"Esc in the memo", [](Notes& d) { QTest::keyClick(d.SMemo1, Qt::Key_Escape); }},
        {"close box", [](Notes& d) { d.dialog.close(); }},
    };
    for (const auto& closer : closers) {
        SCOPED_TRACE(closer.first);
        record = Filled();
        EXPECT_FALSE(Open([&](Notes& d) {
            Type(d.Edit1, QStringLiteral(" borrador"));
            d.Edit4->clear();
            Type(d.SMemo1, QStringLiteral("borrador"));
            closer.second(d);
        }));
        ExpectSame(record, Filled());
        EXPECT_FALSE(Open([&](Notes& d) {
            EXPECT_EQ(d.Edit1->text(), record.Name);
            EXPECT_EQ(d.Edit4->text(), record.Examiner);
            EXPECT_EQ(d.SMemo1->Lines(), record.Comments);
            Cancel(d);
        }));
    }
}

TEST_F(NotesDialogTest, HundredsOfCommentLinesRoundTripInOrder) {
    for (int i = 0; i < 700; ++i)
        record.Comments.append(i % 7 == 3 ? QString() : QStringLiteral("línea %1 ñ").arg(i));
    record.Comments.append(QString()); // an empty last line is kept too
    const QStringList before = record.Comments;
    EXPECT_TRUE(Open([&](Notes& d) {
        EXPECT_EQ(d.SMemo1->Lines(), before);
        Ok(d);
    }));
    EXPECT_EQ(record.Comments, before);
}

TEST_F(NotesDialogTest, TextsOutsideLatin1Survive) {
    const QString name = QStringLiteral("Nguyễn Łukasz");
    const QString id = QStringLiteral("𠮷田 №42");
    const QString comment = QStringLiteral("Ελληνικά, русский, 中文 😀");
    EXPECT_TRUE(Open([&](Notes& d) {
        Type(d.Edit1, name);
        Type(d.Edit2, id);
        Type(d.SMemo1, comment);
        Ok(d);
    }));
    EXPECT_EQ(record.Name, name);
    EXPECT_EQ(record.IdNumber, id);
    EXPECT_EQ(record.Comments, QStringList{comment});
}

TEST_F(NotesDialogTest, LongInputIsCutToCapacityWithoutSplittingACharacter) {
    // 40 characters, every other one outside the basic plane: 60 UTF-16 units.
    QString forty;
    for (int i = 0; i < 20; ++i)
        forty += QStringLiteral("ł𝐀");
    const QString date = QStringLiteral("miércoles, 31 de diciembre de 2025");
    EXPECT_TRUE(Open([&](Notes& d) {
        Type(d.Edit1, forty);   // typed: the 32nd character is refused
        d.Edit2->insert(forty); // pasted: what fits is kept
        Type(d.Edit3, date);
        d.Edit4->setText(forty);
        QTest::keyClick(d.Edit4, Qt::Key_Home);
        Type(d.Edit4, QStringLiteral("X")); // full: nothing goes in at the front
        Ok(d);
    }));
    const QString name = CutToCharacters(forty, 31);
    ASSERT_EQ(name.size(), 46); // 16 + 2 x 15 units: no half of a pair
    EXPECT_EQ(record.Name, name);
    EXPECT_EQ(record.IdNumber, name);
    EXPECT_EQ(record.Examiner, name);
    EXPECT_EQ(record.Date, date.left(23));
}

// Pastes with the keyboard at a caret, as the user does; the text before and after the caret stays whole.
TEST_F(NotesDialogTest, PasteGoesInAtTheCaretAsSingleLineTextCutToWhatFits) {
    const QString accent = QStringLiteral("\u0301");
    struct Case {
        const char* what;
        QLineEdit* Notes::*field;
        QString PatientNotes::*stored;
        QString before;
        int caret;
        QString pasted;
        QString after;
    };
    const Case cases[] = {
        {"in the middle of a full field", &Notes::Edit2, &PatientNotes::IdNumber,
         QStringLiteral("Historia 4455 Perez"), 14, QStringLiteral("Pablo Martin Perez Gomez "),
         QStringLiteral("Historia 4455 Pablo MartinPerez")},
        {"at the front", &Notes::Edit3, &PatientNotes::Date, QStringLiteral("1 de mayo"), 0,
         QString(30, QLatin1Char('x')), QString(14, QLatin1Char('x')) + QStringLiteral("1 de mayo")},
        {"a line break", &Notes::Edit1, &PatientNotes::Name, QString(), 0, QStringLiteral("Ana\nLópez"),
         QStringLiteral("Ana López")},
        {"breaks, tabs and controls", &Notes::Edit1, &PatientNotes::Name, QStringLiteral("Gil"), 0,
         QStringLiteral("Ana\r\nMaría\tLópez\u0007\u2028\u2029"), QStringLiteral("Ana María López   Gil")},
        {"markup stays text", &Notes::Edit4, &PatientNotes::Examiner, QString(), 0,
         QStringLiteral("<b>Dra.</b> Ruiz"), QStringLiteral("<b>Dra.</b> Ruiz")},
        // One letter with 31 marks is one character still; one with 300 is not taken, nor what follows it.
        {"a long character", &Notes::Edit1, &PatientNotes::Name, QString(), 0,
         QStringLiteral("e") + accent.repeated(31), QStringLiteral("e") + accent.repeated(31)},
        {"an overlong character", &Notes::Edit1, &PatientNotes::Name, QStringLiteral("!"), 0,
         QStringLiteral("Eva a") + accent.repeated(300) + QStringLiteral("b"), QStringLiteral("Eva !")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record = PatientNotes();
        EXPECT_TRUE(Open([&](Notes& d) {
            QLineEdit* edit = d.*c.field;
            edit->setText(c.before);
            edit->setCursorPosition(c.caret);
            QGuiApplication::clipboard()->setText(c.pasted);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(edit->text(), c.after);
            Ok(d);
        }));
        EXPECT_EQ(record.*c.stored, c.after);
    }
}

TEST_F(NotesDialogTest, ATypedMarkBeyondACharactersLimitIsRefused) {
    const QString full = QStringLiteral("e") + QString(31, QChar(0x0301));
    EXPECT_TRUE(Open([&](Notes& d) {
        Type(d.Edit1, full);
        Type(d.Edit1, QStringLiteral("\u0301"));
        Type(d.Edit1, QStringLiteral("x"));
        Ok(d);
    }));
    EXPECT_EQ(record.Name, full + QStringLiteral("x"));
}

TEST_F(NotesDialogTest, PageCounterFollowsKeyReleasesInTheMemo) {
    struct Case {
        int lines;
        const char* counter;
    };
    for (const Case c : {Case{25, "Page 1/1"}, {26, "Page 2/2"}, {81, "Page 3/3"}, {0, "Page 1/1"}}) {
        EXPECT_FALSE(Open([&](Notes& d) {
            QStringList lines;
            for (int i = 0; i < c.lines; ++i)
                lines.append(QStringLiteral("comentario %1").arg(i));
            d.SMemo1->SetLines(lines);
            MoveCaretToEnd(d.SMemo1);
            QTest::keyClick(d.SMemo1, Qt::Key_End);
            EXPECT_EQ(d.Label6->text(), QString::fromLatin1(c.counter)) << c.lines << " lines";
            Cancel(d);
        }));
    }
}

TEST_F(NotesDialogTest, PageCounterIgnoresOpeningClickingScrollingAndRepeats) {
    for (int i = 0; i < 81; ++i)
        record.Comments.append(QStringLiteral("c%1").arg(i));
    EXPECT_FALSE(Open([](Notes& d) {
        EXPECT_EQ(d.Label6->text(), QStringLiteral("Página 1/1"));
        MoveCaretToEnd(d.SMemo1);
        QTest::keyClick(d.SMemo1, Qt::Key_End);
        EXPECT_EQ(d.Label6->text(), QStringLiteral("Page 3/3"));

        d.SMemo1->moveCursor(QTextCursor::Start);
        QTest::mouseClick(d.SMemo1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        d.SMemo1->verticalScrollBar()->setValue(0);
        QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(d.SMemo1, &repeat);
        EXPECT_EQ(d.Label6->text(), QStringLiteral("Page 3/3"));
        Cancel(d);
    }));
    EXPECT_FALSE(Open([](Notes& d) {
        EXPECT_EQ(d.Label6->text(), QStringLiteral("Page 3/3"));
        Cancel(d);
    }));
    dialog->ResetPageCounter();
    EXPECT_EQ(Controls().Label6->text(), QStringLiteral("Page 1/1"));
}

} // namespace
