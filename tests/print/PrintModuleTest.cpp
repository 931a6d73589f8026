// Opening the print module: the instance this test links is the one the windows open, and a module that
// cannot be opened stops the command with a message, the next Print trying again.
#include "gui/printing/PrintModule.h"
#include "core/text/DialogTexts.h"
#include "core/text/PrintTexts.h"
#include "gui/desktop/MessageBox.h"
#include "gui/dialogs/PrintOptionsDialog.h"
#include "gui/printing/PrintCommand.h"
#include "print/PrintTarget.h"
#include "print/PrinterList.h"
#include "support/ExampleCase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

// Three routes to the module are compared: the copy this test already has mapped, the file opened
// by its path, and the object PrintModule hands out. Equal handles and equal addresses together
// show that hooks and other static state exist once.
TEST(PrintModule, TheWindowsOpenTheInstanceTheProgramLinks) {
    // RTLD_NOLOAD maps nothing: it gives a handle only if the library is already in the process,
    // and null otherwise.
    void* linked = dlopen(QFile::encodeName(PrintModule::fileName()).constData(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(linked, nullptr) << "this test links the module";
    void* byPath = dlopen(PRINT_MODULE, RTLD_NOW | RTLD_LOCAL);
    EXPECT_EQ(byPath, linked) << "opening the module's file maps it a second time";
    const auto service =
        reinterpret_cast<PrintModuleServiceFunction>(dlsym(byPath, PrintModuleServiceSymbol));
    ASSERT_NE(service, nullptr);
    // These compare addresses, not contents, so a second service object with the same behaviour
    // would still fail.
    EXPECT_EQ(&PrintModule::service(), service());
    EXPECT_EQ(PrintModule::loaded(), service());
    // A hook set through the linked functions is what the service sees.
    setQueueStateLister([] { return std::vector<Cups::QueueState>{{"Consulta", "parada", false}}; });
    const std::vector<Cups::QueueState> queues = PrintModule::service().queueStates();
    // Reset before the assertions, because a failing ASSERT returns at once and would leave the
    // hook set for later tests.
    setQueueStateLister({});
    ASSERT_EQ(queues.size(), 1U);
    EXPECT_EQ(queues[0].name, "Consulta");
    EXPECT_EQ(queues[0].stoppedReason, "parada");
    // Each successful dlopen adds a reference, even when it returns the same handle, so both are
    // given back.
    dlclose(byPath);
    dlclose(linked);
}

TEST(PrintModule, IsLookedForNextToTheProgramThenInItsPrivateFolder) {
    const QStringList places = PrintModule::places();
    ASSERT_EQ(places.size(), 2);
    const QDir programDir(QCoreApplication::applicationDirPath());
    EXPECT_EQ(places[0], programDir.filePath(PrintModule::fileName()));
    EXPECT_TRUE(places[1].endsWith("/velantro/" + PrintModule::fileName())) << places[1].toStdString();
    // cleanPath folds the "..": for a program in /opt/x/bin the expected start is /opt/x/lib/.
    // Whatever lies between that and /velantro/ is left open.
    EXPECT_TRUE(places[1].startsWith(QDir::cleanPath(programDir.filePath("..")) + "/lib/"))
        << places[1].toStdString();
}

// Replaces the printer, the queue list and the message boxes with test versions, so that a print
// ends as a PDF in m_dir that can be counted.
class UnopenedModule : public ::testing::Test {
protected:
    void SetUp() override {
        MessageBox::setHeadless(true);
        MessageBox::clearHistory();
        // The lambda holds this and reads m_dir at call time, so TearDown has to remove it before
        // the fixture is destroyed.
        setPrinterFactory(
            [this] { return std::make_unique<PdfFileTarget>(m_dir.path(), QSize(2480, 3508), 300); });
        setQueueLister([] { return QStringList{"PDF"}; });
        // Created once and not deleted here, so later tests of the process find the same dialog;
        // its choice of documents is therefore set each time.
        if (!PrintDlg) PrintDlg = new PrintOptionsDialog;
        PrintDlg->chooseDocuments(true, false);
    }
    void TearDown() override {
        // Runs after a failed ASSERT too, so no test file stays selected for the next test.
        PrintModule::useFileForTests({});
        setPrinterFactory({});
        setQueueLister({});
        MessageBox::setHeadless(false);
    }
    QStringList printed() const { return QDir(m_dir.path()).entryList({"*.pdf"}, QDir::Files); }
    QTemporaryDir m_dir;
};

TEST_F(UnopenedModule, SaysWhyAndTheNextPrintTriesAgain) {
    QTemporaryDir scratch;
    const QString missing = scratch.filePath("libvelantro_print.so");
    const QString notAModule = scratch.filePath("not-a-module.so");
    {
        // The inner block destroys the file object, which closes it and writes out its bytes
        // before anything tries to load it.
        QFile file(notAModule);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not an ELF file\n");
    }
    struct Case {
        const char* what;
        QString file;
        QString message; // the message's start: the loader's own words follow
    };
    const QString other = FOREIGN_OTHER_VERSION;
    const QString incomplete = FOREIGN_NO_SERVICE;
    // Chained arg() calls fill the lowest placeholder left, so the version message takes the path,
    // then Version + 1, then Version.
    for (const Case& c : {Case{"missing", missing, Texts::PrintModuleMissing.arg(missing)},
                          Case{"not a module", notAModule, Texts::PrintModuleUnloadable.arg(notAModule, "")},
                          Case{"another version", other,
                               Texts::PrintModuleOtherVersion.arg(other)
                                   .arg(PrintService::Version + 1)
                                   .arg(PrintService::Version)},
                          Case{"no service", incomplete, Texts::PrintModuleIncomplete.arg(incomplete, "")}}) {
        MessageBox::clearHistory();
        PrintModule::useFileForTests(c.file);
        PatientCase shown = exampleB();
        // Taken before the command, since the later check is for a change in the count, not for
        // zero.
        const int unanswered = MessageBox::unansweredCount();
        MessageBox::setNextAnswer(QMessageBox::Ok); // the message; the print dialog would go unanswered
        runPrintCommand(nullptr, shown);
        // Must be an ASSERT: front() on an empty history is undefined.
        ASSERT_EQ(MessageBox::history().size(), 1U) << c.what;
        const MessageBox::Shown& box = MessageBox::history().front();
        // The comparison stops at the first "()" of the expected text. Without one, indexOf gives
        // -1 and left(-1) keeps the whole message.
        EXPECT_TRUE(box.text.startsWith(c.message.left(c.message.indexOf("()"))))
            << c.what << ": " << box.text.toStdString();
        EXPECT_TRUE(box.text.startsWith("No se puede imprimir: ")) << c.what;
        EXPECT_EQ(box.title, Texts::PrintCaption) << c.what;
        EXPECT_EQ(box.icon, MessageBox::Icon::Stop) << c.what;
        EXPECT_EQ(MessageBox::unansweredCount(), unanswered) << c.what << ": the print dialog opened";
        EXPECT_EQ(PrintModule::loaded(), nullptr) << c.what;
        EXPECT_TRUE(printed().isEmpty()) << c.what;
        EXPECT_EQ(shown.notes.name, "Ana") << c.what;
        // Printing a copy, too, meets the same message.
        MessageBox::clearHistory();
        EXPECT_EQ(savePdfCommand(nullptr, shown, {}, {}), SaveOutcome::Failed) << c.what;
        ASSERT_EQ(MessageBox::history().size(), 1U) << c.what;
        EXPECT_TRUE(MessageBox::history().front().text.startsWith("No se puede imprimir: ")) << c.what;
    }
    // With the module back in its place the next Print prints.
    PrintModule::useFileForTests({});
    MessageBox::clearHistory();
    MessageBox::setNextModal([](QDialog&) { return QDialog::Accepted; });
    runPrintCommand(nullptr, exampleB());
    EXPECT_TRUE(MessageBox::history().empty());
    // Every failed round found the folder empty, so this single file comes from the print just
    // made.
    EXPECT_EQ(printed().size(), 1);
    EXPECT_NE(PrintModule::loaded(), nullptr);
}

} // namespace
