// The program printing under resource limits and ended by signals, each run in a process of its own
// (limited_run): it must not crash, paper must be right or the user told why not, and no job it made may be
// left behind on the server.
#include "support/CupsTestServer.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <vector>

namespace {

QString tool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Empty when the document is whole and every text of it is real text in an embedded outline font.
QString wrongPaper(const QString& pdf, bool report) {
    const QString fonts = tool(QStringLiteral("pdffonts"), {pdf});
    const QString text = tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QString wrong;
    const QStringList lines = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    if (lines.isEmpty()) wrong += QStringLiteral("no fonts; ");
    for (const QString& line : lines)
        if (!line.contains(QLatin1String(" yes ")))
            wrong += QStringLiteral("font not embedded: ") + line + "; ";
    if (report) {
        // Title and percentages are bold: drawn as boxes, they would be missing from the text.
        if (!fonts.contains(QLatin1String("LiberationSerif-Bold"))) wrong += QStringLiteral("no bold font; ");
        for (const char* shown : {"Velantro", "79 %", "Ana Pérez"})
            if (!text.contains(QString::fromUtf8(shown)))
                wrong += QStringLiteral("no \"%1\"; ").arg(QString::fromUtf8(shown));
    } else if (!text.contains(QStringLiteral("Interpretación preliminar"))) {
        wrong += QStringLiteral("no interpretation title; ");
    }
    return wrong;
}

struct Child {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    QString out;
    QStringList messages() const {
        QStringList found;
        for (const QString& line : out.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("message: "))) found << line.mid(9);
        return found;
    }
};

std::unique_ptr<Child> start(const QStringList& args, const QString& tmp = {}) {
    auto run = std::make_unique<Child>();
    run->process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!tmp.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), tmp);
        run->process->setProcessEnvironment(env);
    }
    run->process->start(QStringLiteral(LIMITED_RUN), args);
    return run;
}

void finish(Child& run) {
    if (!run.process->waitForFinished(120000)) run.process->kill();
    run.process->waitForFinished();
    run.out += QString::fromUtf8(run.process->readAllStandardOutput());
}

// What every run under a limit must show: a normal end, the case as it was, and each document either
// right or missing with a message saying so.
void expectNoHarm(Child& run, const QStringList& documents, int expected, const std::string& what) {
    EXPECT_EQ(run.process->exitStatus(), QProcess::NormalExit)
        << what << ": ended by signal " << run.process->exitCode() << "\n"
        << run.out.toStdString();
    EXPECT_EQ(run.process->exitCode(), 0) << what << "\n" << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QLatin1String("case intact"))) << what << "\n" << run.out.toStdString();
    for (int i = 0; i < documents.size(); ++i) {
        EXPECT_EQ(wrongPaper(documents[i], i == 0).toStdString(), "")
            << what << ": " << documents[i].toStdString() << " printed silently wrong\n"
            << run.out.toStdString();
    }
    if (documents.size() < expected) {
        EXPECT_FALSE(run.messages().isEmpty())
            << what << ": " << documents.size() << " of " << expected << " documents and no message\n"
            << run.out.toStdString();
    }
}

QStringList pdfsIn(const QString& dir) {
    QStringList found;
    for (const QString& name : QDir(dir).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
        found << QDir(dir).filePath(name);
    return found;
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VELANTRO_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VELANTRO_SANITIZED 1
#endif

bool sanitized() {
#ifdef VELANTRO_SANITIZED
    return true;
#else
    return false;
#endif
}

// Limits the sanitizers cannot run under: they reserve far more address space than any limit here
// leaves, and their checks of memory open pipes of their own.
QStringList fileAndMemoryLimits(int files) {
    QStringList limits;
    if (sanitized()) return limits;
    for (int more = 0; more <= files; ++more)
        limits << QStringLiteral("nofile=+%1").arg(more);
    for (const int mb : {0, 32, 64, 128, 160, 200, 256})
        limits << QStringLiteral("as=+%1").arg(mb);
    return limits;
}

TEST(Limits, PrintingToFilesNeverCrashesNorPrintsWrongPaperSilently) {
    QStringList limits = fileAndMemoryLimits(8);
    for (const int bytes : {1024, 4096, 16384, 65536})
        limits << QStringLiteral("fsize=%1").arg(bytes);

    std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    std::vector<std::unique_ptr<Child>> runs;
    // Side by side, to keep the time short.
    for (const QString& limit : limits) {
        dirs.push_back(std::make_unique<QTemporaryDir>());
        runs.push_back(start({QStringLiteral("pdf=") + dirs.back()->path(), QStringLiteral("print"), limit}));
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        finish(*runs[i]);
        expectNoHarm(*runs[i], pdfsIn(dirs[i]->path()), 2, limits[static_cast<int>(i)].toStdString());
    }
}

TEST(Limits, SavingACopyNeverCrashesNorSavesWrongPaperSilently) {
    QStringList limits = fileAndMemoryLimits(4);
    for (const int bytes : {1024, 20480, 65536})
        limits << QStringLiteral("fsize=%1").arg(bytes);
    std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    std::vector<std::unique_ptr<Child>> runs;
    for (const QString& limit : limits) {
        dirs.push_back(std::make_unique<QTemporaryDir>());
        runs.push_back(
            start({QStringLiteral("pdf=") + dirs.back()->path(),
                   QStringLiteral("save=") + dirs.back()->filePath(QStringLiteral("copy.pdf")), limit}));
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        finish(*runs[i]);
        const QStringList saved = pdfsIn(dirs[i]->path());
        // One copy holds both documents; what is in it is checked as the report.
        expectNoHarm(*runs[i], saved, 1, limits[static_cast<int>(i)].toStdString());
        EXPECT_LE(saved.size(), 1) << "a half-written file stayed beside the copy";
    }
}

// Whether the process has its own handler for the signal, as its status in /proc says.
bool catches(qint64 pid, int signal) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

// The program itself, idle: each ending signal is taken into its event loop and still ends it, by that
// signal.
TEST(Signals, TheProgramEndsByEachEndingSignal) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(VELANTRO_BIN), {});
        ASSERT_TRUE(program.waitForStarted());
        QElapsedTimer t;
        t.start();
        while (!catches(program.processId(), signal) && program.state() == QProcess::Running &&
               t.elapsed() < 30000)
            QThread::msleep(50);
        EXPECT_TRUE(catches(program.processId(), signal)) << "signal " << signal << " is not routed";
        ::kill(static_cast<pid_t>(program.processId()), signal);
        EXPECT_TRUE(program.waitForFinished(30000)) << "signal " << signal;
        EXPECT_EQ(program.exitStatus(), QProcess::CrashExit) << "signal " << signal;
        EXPECT_EQ(program.exitCode(), signal);
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    }
}

// Every file under the folder, in sub-folders too (Qt may make an empty runtime folder there).
QString filesIn(const QString& dir) {
    QStringList found;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found.join(QLatin1Char(' '));
}

class LimitsOnServer : public ::testing::Test {
protected:
    void SetUp() override {
        if (const QString why = CupsTestServer::unavailable(); !why.isEmpty())
            GTEST_SKIP() << "no private print server: " << why.toStdString();
        QString why;
        ASSERT_TRUE(m_cups.start(&why)) << why.toStdString();
        ASSERT_TRUE(m_cups.addQueue(QStringLiteral("limits")));
    }
    // Jobs the server still holds, waiting until those that are only finishing have done so.
    QString unfinishedJobs() {
        QString jobs;
        QElapsedTimer t;
        t.start();
        do {
            jobs.clear();
            m_cups.client(QStringLiteral("lpstat"),
                          {QStringLiteral("-W"), QStringLiteral("not-completed"), QStringLiteral("-o")},
                          &jobs);
            if (jobs.trimmed().isEmpty()) return {};
            QThread::msleep(200);
        } while (t.elapsed() < 20000);
        return jobs;
    }
    CupsTestServer m_cups;
};

// The document lives in memory, but a file-size limit counts it all the same.
TEST_F(LimitsOnServer, PrintingUnderAFileSizeLimitSaysTheDocumentIsIncomplete) {
    for (const int bytes : {1024, 8192, 16384}) {
        const std::unique_ptr<Child> run =
            start({QStringLiteral("cups"), QStringLiteral("print"), QStringLiteral("fsize=%1").arg(bytes)});
        finish(*run);
        expectNoHarm(*run, {}, 0, "fsize=" + std::to_string(bytes));
        EXPECT_FALSE(run->messages().isEmpty()) << run->out.toStdString();
        EXPECT_EQ(unfinishedJobs().toStdString(), "");
    }
}

// The hand-over runs on a thread of its own, which needs files the limit may deny; the fonts too.
TEST_F(LimitsOnServer, PrintingWithFewFilesLeftNeverCrashesNorPrintsWrongPaperSilently) {
    if (sanitized()) GTEST_SKIP() << "the sanitizers' checks need descriptors of their own";
    qsizetype seen = m_cups.receivedDocuments().size();
    for (int more = 0; more <= 8; ++more) {
        const std::string what = "nofile=+" + std::to_string(more);
        const std::unique_ptr<Child> run =
            start({QStringLiteral("cups"), QStringLiteral("print"), QStringLiteral("nofile=+%1").arg(more)});
        finish(*run);
        const QString unfinished = unfinishedJobs();
        EXPECT_EQ(unfinished.toStdString(), "") << what;
        const QStringList received = m_cups.receivedDocuments().mid(seen);
        seen += received.size();
        expectNoHarm(*run, received, 2, what);
    }
}

// A signal in the middle of handing a job over, with the server frozen: the program waits for the job to
// be cancelled, then ends by that signal.
TEST_F(LimitsOnServer, AnEndingSignalLeavesNoJobBehind) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const QTemporaryDir tmp;
        const std::unique_ptr<Child> run =
            start({QStringLiteral("cups"), QStringLiteral("hold")}, tmp.path());
        QProcess& p = *run->process;
        QElapsedTimer t;
        t.start();
        while (!run->out.contains(QLatin1String("job ")) && p.state() != QProcess::NotRunning &&
               t.elapsed() < 60000) {
            p.waitForReadyRead(200);
            run->out += QString::fromUtf8(p.readAllStandardOutput());
        }
        ASSERT_TRUE(run->out.contains(QLatin1String("job "))) << run->out.toStdString();
        ASSERT_TRUE(m_cups.pause());
        ::kill(static_cast<pid_t>(p.processId()), signal);
        p.write("go\n");
        p.waitForBytesWritten();
        // The server wakes up while the program is still waiting for it.
        QThread::msleep(300);
        ASSERT_TRUE(m_cups.resume());
        finish(*run);
        EXPECT_EQ(p.exitStatus(), QProcess::CrashExit)
            << "signal " << signal << ": " << run->out.toStdString();
        EXPECT_EQ(unfinishedJobs().toStdString(), "")
            << "signal " << signal << ": " << run->out.toStdString();
        EXPECT_EQ(filesIn(tmp.path()).toStdString(), "") << "left behind in the temporary folder";
    }
}

} // namespace
