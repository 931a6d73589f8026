// Opening the windows module as the program does, and what the program says when it cannot: the real
// module, modules a different build might leave, files that are no module, and the program on its own.
#include "app/WindowsModule.h"
#include "core/text/StartTexts.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Case {
    const char* what;
    QStringList candidates;
    // Empty when the module serves.
    QString fault;
};

TEST(WindowsModule, OpensTheFirstPlaceThatHoldsAFileAndSaysWhyOneCannotServe) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("missing.so"));
    const QString text = dir.filePath(QStringLiteral("text.so"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no module\n");
    file.close();
    const QString real = QStringLiteral(WINDOWS_MODULE);
    const QString otherVersion = QStringLiteral(OTHER_VERSION_MODULE);
    const QString noRun = QStringLiteral(NO_RUN_MODULE);
    const QString print = QStringLiteral(PRINT_MODULE);

    const Case cases[] = {
        {"the program's module", {real}, {}},
        {"a missing place before it", {missing, real}, {}},
        {"nothing at either place",
         {real + QStringLiteral(".gone"), missing},
         Texts::WindowsModuleMissing.arg(missing)},
        {"a file before the module is taken, not skipped",
         {text, real},
         Texts::WindowsModuleUnloadable.arg(text, QString())},
        {"another interface version",
         {otherVersion},
         Texts::WindowsModuleOtherVersion.arg(otherVersion)
             .arg(WindowsModule::Version + 1)
             .arg(WindowsModule::Version)},
        {"no run function", {noRun}, Texts::WindowsModuleIncomplete.arg(noRun, QString())},
        {"the print module in its place", {print}, Texts::WindowsModuleIncomplete.arg(print, QString())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowsModule::Opened opened = WindowsModule::open(c.candidates);
        if (c.fault.isEmpty()) {
            EXPECT_NE(opened.run, nullptr);
            EXPECT_TRUE(opened.fault.isEmpty()) << opened.fault.toStdString();
            continue;
        }
        EXPECT_EQ(opened.run, nullptr);
        // The loader's own words follow inside the parentheses; the Spanish frame around them is ours.
        const QString frame = c.fault.endsWith(QLatin1String("().")) ? c.fault.chopped(3) : c.fault;
        EXPECT_TRUE(opened.fault.startsWith(frame)) << opened.fault.toStdString() << "\n"
                                                    << frame.toStdString();
        if (frame != c.fault) {
            EXPECT_GT(opened.fault.size(), c.fault.size()) << "the loader's reason is missing";
        }
    }
}

TEST(WindowsModule, TheProgramWithoutItSaysSoAndWaitsOnItsMessage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("velantro"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PROGRAM), program));
    QProcess run;
    run.setProcessEnvironment([] {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }());
    run.setReadChannel(QProcess::StandardError);
    run.start(program, {});
    ASSERT_TRUE(run.waitForStarted());
    // Qt may say things of its own first.
    const QString opening = QStringLiteral("No se puede abrir Velantro: falta el módulo de las ventanas (");
    QString said;
    while (!said.section(opening, 1).contains(QLatin1Char('\n')) && run.waitForReadyRead(10000))
        said += QString::fromUtf8(run.readAllStandardError());
    const QString line = opening + said.section(opening, 1).section(QLatin1Char('\n'), 0, 0);
    ASSERT_TRUE(said.contains(opening)) << said.toStdString();
    const QString installed = QDir::cleanPath(dir.path() + QStringLiteral("/../lib/"));
    EXPECT_TRUE(line.startsWith(opening + installed))
        << "names the installed place, the last it looked at: " << line.toStdString();
    EXPECT_TRUE(line.endsWith(QStringLiteral("/velantro/libvelantro_windows.so)."))) << line.toStdString();
    // The message box holds the program open; it has not crashed or ended as if it had run.
    EXPECT_FALSE(run.waitForFinished(300));
    EXPECT_EQ(run.state(), QProcess::Running);
    run.kill();
    run.waitForFinished();
}

} // namespace
