// Every dialog and message box is tied to the window it opens over, so that the window system keeps it
// above that window: shown for real (not answered by the test seam), as the user meets them.
#include "support/WindowFixture.h"

#include "gui/dialogs/AboutDialog.h"
#include "gui/dialogs/AdviceStoreWindow.h"
#include "gui/dialogs/HelpDialog.h"
#include "gui/dialogs/InterpretationDialog.h"
#include "gui/dialogs/NotesDialog.h"
#include "gui/dialogs/PrintOptionsDialog.h"
#include "print/PrintTarget.h"
#include "print/PrinterList.h"

#include <QDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// What stood on the screen as the topmost modal window while `open` ran, and which window it was tied to.
struct Seen {
    QWidget* window = nullptr;
    QWindow* tiedTo = nullptr;
};

// Runs `open` (which runs a modal loop) and hands every modal window that appears to `meet`, once each,
// from inside that loop; `meet` closes it.
void whileOpen(const std::function<void()>& open, const std::function<void(QWidget&)>& meet) {
    std::vector<QWidget*> met;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible() || std::find(met.begin(), met.end(), modal) != met.end())
            return;
        met.push_back(modal);
        meet(*modal);
    });
    poll.start();
    open();
}

QWindow* tiedTo(const QWidget& window) {
    return window.windowHandle() != nullptr ? window.windowHandle()->transientParent() : nullptr;
}

void close(QWidget& window) {
    if (auto* dialog = qobject_cast<QDialog*>(&window)) dialog->reject();
}

// Notes each window met in `seen` and closes it.
std::function<void(QWidget&)> noteAndClose(std::vector<Seen>& seen) {
    return [&seen](QWidget& w) {
        seen.push_back({&w, tiedTo(w)});
        close(w);
    };
}

// As WhileOpen, with `beneath` already open as a modal window while `open` runs.
void whileOpenOver(QDialog& beneath, const std::function<void()>& open,
                   const std::function<void(QWidget&)>& meet) {
    whileOpen([&] { MessageBox::execModal(beneath); },
              [&](QWidget& w) {
                  whileOpen(open, meet);
                  close(w);
              });
}

class DialogOwner : public WindowSetTest {
protected:
    void SetUp() override {
        WindowSetTest::SetUp();
        MessageBox::setHeadless(false);
    }
    void TearDown() override {
        MessageBox::setHeadless(true);
        WindowSetTest::TearDown();
    }
};

TEST_F(DialogOwner, EveryDialogOfTheToolbarIsTiedToTheMainWindow) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    setQueueLister([] { return QStringList{QStringLiteral("pdf")}; });
    setPrinterFactory([&] { return std::make_unique<PdfFileTarget>(folder.path(), QSize(4800, 6900), 600); });
    score("111111111b"); // Advice and Print need the pie
    const struct {
        const char* button;
        QWidget* dialog;
    } cases[] = {{"SpeedButton2", AboutBox},
                 {"SpeedButton3", HelpBox1},
                 {"SpeedButton8", PatientIdent},
                 {"SpeedButton5", Advice},
                 {"SpeedButton7", PrintDlg}};
    for (const auto& c : cases) {
        // Twice: a dialog shown again is still tied.
        for (int opening = 1; opening <= 2; ++opening) {
            std::vector<Seen> seen;
            whileOpen([&] { QTest::mouseClick(control<QToolButton>(c.button), Qt::LeftButton); },
                      noteAndClose(seen));
            ASSERT_EQ(seen.size(), 1u) << c.button << " opening " << opening;
            EXPECT_EQ(seen[0].window, c.dialog) << c.button;
            EXPECT_EQ(seen[0].tiedTo, Form1->windowHandle()) << c.button << " opening " << opening;
        }
    }
    setPrinterFactory({});
    setQueueLister({});
}

TEST_F(DialogOwner, AdviceStoresWouldOpenOverTheMainWindowToo) {
    for (QDialog* store : std::initializer_list<QDialog*>{
             adviceStore(AdviceText::Band::Band0020), adviceStore(AdviceText::Band::Band2040),
             adviceStore(AdviceText::Band::Band4060), adviceStore(AdviceText::Band::Band6080),
             adviceStore(AdviceText::Band::Band80100)}) {
        std::vector<Seen> seen;
        whileOpen([&] { MessageBox::execModal(*store); }, noteAndClose(seen));
        ASSERT_EQ(seen.size(), 1u) << store->objectName().toStdString();
        EXPECT_EQ(seen[0].tiedTo, Form1->windowHandle()) << store->objectName().toStdString();
    }
}

TEST_F(DialogOwner, MessageBoxesAreTiedToTheWindowTheyOpenOver) {
    struct Case {
        const char* what;
        std::function<QWidget*()> parent;   // handed to the box
        std::function<QDialog*()> openOver; // a modal window already open beneath it, or none
        std::function<QWindow*()> expected;
    };
    const Case cases[] = {
        {"from the main window", [] { return Form1; }, [] { return nullptr; },
         [] { return Form1->windowHandle(); }},
        {"from a control of the main window", [] { return maskEdit(3); }, [] { return nullptr; },
         [] { return Form1->windowHandle(); }},
        {"with no parent, over the active main window", [] { return nullptr; }, [] { return nullptr; },
         [] { return Form1->windowHandle(); }},
        {"from the main window while the notes dialog is open", [] { return Form1; },
         [] { return PatientIdent; }, [] { return PatientIdent->windowHandle(); }},
        {"with no parent while the print dialog is open", [] { return nullptr; }, [] { return PrintDlg; },
         [] { return PrintDlg->windowHandle(); }},
    };
    for (const Case& c : cases) {
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1)) << c.what;
        std::vector<Seen> seen;
        auto showBox = [&] {
            MessageBox::show(c.parent(), QStringLiteral("Prueba"), QStringLiteral(" Velantro"),
                             MessageBox::Icon::Stop);
        };
        const auto note = noteAndClose(seen);
        auto meetBox = [&](QWidget& w) {
            EXPECT_NE(qobject_cast<QMessageBox*>(&w), nullptr) << c.what;
            note(w);
        };
        if (QDialog* beneath = c.openOver())
            whileOpenOver(*beneath, showBox, meetBox);
        else
            whileOpen(showBox, meetBox);
        ASSERT_EQ(seen.size(), 1u) << c.what;
        EXPECT_EQ(seen[0].tiedTo, c.expected()) << c.what;
        EXPECT_NE(seen[0].tiedTo, nullptr) << c.what;
    }
    EXPECT_EQ(MessageBox::history().size(), std::size(cases));
}

TEST_F(DialogOwner, AnOwnerlessDialogIsTiedToTheWindowBeneathIt) {
    QDialog ownerless;
    std::vector<Seen> seen;
    const auto showOwnerless = [&] { MessageBox::execModal(ownerless); };
    whileOpen(showOwnerless, noteAndClose(seen));
    // Once more, over the notes dialog: tied to the window beneath it each time.
    whileOpenOver(*PatientIdent, showOwnerless, noteAndClose(seen));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].tiedTo, Form1->windowHandle());
    EXPECT_EQ(seen[1].tiedTo, PatientIdent->windowHandle());
}

TEST_F(DialogOwner, DialogsStayOwnedByTheSetAlone) {
    // Tied for the window system, not made the main window's children: the main window's controls are
    // its own, and each dialog goes when the set releases it.
    for (QWidget* dialog : std::initializer_list<QWidget*>{
             AboutBox, HelpBox1, PatientIdent, adviceStore(AdviceText::Band::Band0020), Advice,
             adviceStore(AdviceText::Band::Band2040), adviceStore(AdviceText::Band::Band4060),
             adviceStore(AdviceText::Band::Band6080), adviceStore(AdviceText::Band::Band80100), PrintDlg}) {
        EXPECT_EQ(dialog->parent(), nullptr) << dialog->objectName().toStdString();
        EXPECT_TRUE(dialog->isWindow());
        EXPECT_FALSE(dialog->testAttribute(Qt::WA_QuitOnClose));
    }
    EXPECT_EQ(SplashForm->parent(), nullptr);
    EXPECT_EQ(tiedTo(*SplashForm), nullptr);
}

} // namespace
