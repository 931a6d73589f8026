/*
 * Runs a private cupsd out of a temporary folder and steers this process's print clients to it
 * through environment variables. start() writes the configuration once, launches the daemon and
 * asks lpstat until it answers; queues are then made and changed by running the CUPS command-line
 * tools, which inherit those variables. What was printed is read back from the server's spool or
 * from the simulated IPP printers. The folder outlives stop(), so a later start() finds the same
 * queues and jobs. Anything that uses the folder needs start() first, and the destructor puts the
 * environment back.
 */
#include "support/CupsTestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <csignal>
#include <cups/cups.h>
#include <unistd.h>

namespace {
constexpr const char* Cupsd = "/usr/sbin/cupsd";
constexpr const char* Ppd = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";

// Compares bytes, not characters: "é" is one character in the QString and two bytes in the file. A
// short write counts as failure.
bool write(const QString& path, const QString& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size();
}
} // namespace

// The flags keep apart a variable that was set to nothing and one that was not set, which the
// saved bytes alone do not show clearly; the destructor restores each accordingly.
CupsTestServer::CupsTestServer()
    : m_savedServer(qgetenv("CUPS_SERVER"))
    , m_savedDest(qgetenv("LPDEST"))
    , m_savedRoot(qgetenv("CUPS_SERVERROOT"))
    , m_hadServer(qEnvironmentVariableIsSet("CUPS_SERVER"))
    , m_hadDest(qEnvironmentVariableIsSet("LPDEST"))
    , m_hadRoot(qEnvironmentVariableIsSet("CUPS_SERVERROOT")) {}

// The daemon is stopped while the variables still point at it. libcups is reset last, so that it
// reads the restored CUPS_SERVER; stop() cannot do that, as it runs earlier and returns at once
// without a daemon.
CupsTestServer::~CupsTestServer() {
    stop();
    m_hadServer ? qputenv("CUPS_SERVER", m_savedServer) : qunsetenv("CUPS_SERVER");
    m_hadDest ? qputenv("LPDEST", m_savedDest) : qunsetenv("LPDEST");
    m_hadRoot ? qputenv("CUPS_SERVERROOT", m_savedRoot) : qunsetenv("CUPS_SERVERROOT");
    cupsSetServer(nullptr);
}

// Gives the first reason found, or an empty string when the server can be tried. Callers use the
// text to skip a test instead of failing it.
QString CupsTestServer::unavailable() {
    if (geteuid() != 0)
        return QStringLiteral("a private cupsd needs root (run the tests as root, as CI does)");
    if (!QFileInfo::exists(Cupsd)) return QStringLiteral("cupsd is not installed (Debian package cups)");
    if (!QFileInfo::exists(Ppd))
        return QStringLiteral("the generic PDF printer description is missing (Debian package cups-filters)");
    return {};
}

QString CupsTestServer::folder() const {
    return m_dir ? m_dir->path() : QString();
}

// Changes the environment of the whole process, so every client started afterwards inherits it,
// and so do child programs. The folder must exist.
void CupsTestServer::pointClientsHere() const {
    qputenv("CUPS_SERVER", QFile::encodeName(m_dir->filePath("cups.sock")));
    // The system's lpoptions (a default printer chosen by root) must not reach the tests.
    qputenv("CUPS_SERVERROOT", QFile::encodeName(m_dir->filePath("etc")));
    // libcups remembers the server it first talked to; make it read CUPS_SERVER again.
    cupsSetServer(nullptr);
}

bool CupsTestServer::start(QString* why) {
    // Every failure passes through here, so a daemon that was launched but never answered is
    // stopped before start() returns false.
    const auto fail = [&](const QString& reason) {
        if (why) *why = reason;
        stop();
        return false;
    };
    if (const QString reason = unavailable(); !reason.isEmpty()) return fail(reason);
    // Only the first start builds the folder; a restart keeps the queues under etc and the jobs
    // under spool.
    if (!m_dir) {
        // Short: a socket path must fit in 108 bytes.
        m_dir = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/vcups-XXXXXX"));
        if (!m_dir->isValid()) return fail(QStringLiteral("no temporary folder"));
        for (const char* sub : {"etc/ppd", "spool/tmp", "cache", "state", "log", "out"})
            QDir().mkpath(m_dir->filePath(sub));
        // A temporary folder is made for its owner alone, but cupsd runs filters and backends as
        // an unprivileged user, who has to get through it.
        QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                 QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                 QFileDevice::ExeOther);
        // In Qt's flags each hexadecimal digit is one class of user and 7 is read, write and
        // execute, so this opens the folder to everyone.
        QFile::setPermissions(m_dir->filePath("out"), QFileDevice::Permissions(0x7777));
        const QString root = m_dir->path();
        // The checks rest on the Preserve lines: completedJobs() needs the history and
        // receivedDocuments() the job files. MaxJobs 0 sets no limit, so old jobs are not dropped
        // to make room. The open policy lets the command-line tools work without a password.
        const QString conf =
            QStringLiteral("Listen %1/cups.sock\n"
                           "LogLevel warn\nBrowsing Off\nWebInterface No\nDefaultAuthType None\n"
                           "PreserveJobHistory Yes\nPreserveJobFiles Yes\nMaxJobs 0\n"
                           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                           "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                           "    Allow all\n  </Limit>\n</Policy>\n")
                .arg(root);
        // All paths stay inside the folder, apart from the system's own server. FileDevice Yes is
        // what allows the "file:" printers made by addQueue().
        const QString files =
            QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/spool/tmp\n"
                           "CacheDir %1/cache\nStateDir %1/state\nErrorLog %1/log/error_log\n"
                           "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                           "Printcap %1/state/printcap\nFileDevice Yes\nSystemGroup root\n")
                .arg(root);
        if (!write(m_dir->filePath("etc/cupsd.conf"), conf) ||
            !write(m_dir->filePath("etc/cups-files.conf"), files))
            return fail(QStringLiteral("cannot write the server configuration"));
    }
    m_daemon = std::make_unique<QProcess>();
    m_daemon->setProcessChannelMode(QProcess::MergedChannels);
    // With -f the daemon stays in the foreground, so the QProcess holds the pid of the real
    // server, which pause() and resume() signal.
    m_daemon->start(
        Cupsd, {"-f", "-c", m_dir->filePath("etc/cupsd.conf"), "-s", m_dir->filePath("etc/cups-files.conf")});
    if (!m_daemon->waitForStarted(5000)) return fail(QStringLiteral("cupsd did not start"));
    // Must come before the first lpstat, which would otherwise ask the system's server and could
    // take its answer for this one's.
    pointClientsHere();
    QElapsedTimer waited;
    waited.start();
    QString answer;
    // lpstat -r exits with 0 either way; only its answer tells.
    while (!client("lpstat", {"-r"}, &answer) || !answer.startsWith("scheduler is running")) {
        // A daemon that has ended stops the wait at once. The ten seconds are looked at between
        // tries only, and one try may itself last as long as client() allows.
        if (m_daemon->state() != QProcess::Running || waited.elapsed() > 10000)
            return fail(QStringLiteral("cupsd did not answer: ") +
                        QString::fromLocal8Bit(m_daemon->readAll()));
        QThread::msleep(50);
    }
    return true;
}

// A frozen process does not act on a request to end, so it is woken first. The folder stays for a
// restart, but the socket is removed so that no client finds a dead one.
void CupsTestServer::stop() {
    if (!m_daemon) return;
    resume();
    endProcess(*m_daemon, 5000);
    m_daemon.reset();
    if (m_dir) QFile::remove(m_dir->filePath("cups.sock"));
    cupsSetServer(nullptr);
}

bool CupsTestServer::running() const {
    return m_daemon && m_daemon->state() == QProcess::Running;
}

// False covers a program that could not be started, one still running after 15 seconds and one
// that failed. In the first two cases output is left as it was; a program that ended with an error
// still fills it, so its message can be shown.
bool CupsTestServer::client(const QString& program, const QStringList& args, QString* output) const {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(15000)) {
        p.kill();
        p.waitForFinished(1000);
        return false;
    }
    if (output) *output = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The -E after -p enables the queue and lets it accept jobs. The default is set through LPDEST,
// which concerns this process and its children and not the server; the destructor restores it.
bool CupsTestServer::addQueue(const QString& name, bool makeDefault, const QStringList& options) {
    QStringList args{"-p", name, "-E", "-v", "file:" + deviceOutput(name), "-P", Ppd};
    for (const QString& option : options)
        args << "-o" << option;
    const bool ok = client("lpadmin", args);
    if (ok && makeDefault) qputenv("LPDEST", name.toLocal8Bit());
    return ok;
}

QString CupsTestServer::deviceOutput(const QString& name) const {
    return m_dir->filePath("out/" + name);
}

QString CupsTestServer::ippUnavailable() {
    if (const QString why = unavailable(); !why.isEmpty()) return why;
    return IppEverywherePrinter::unavailable();
}

// The order is fixed: the printer needs the bus address, and lpadmin with "everywhere" asks the
// running printer what it can do. Calling again with a known name keeps that printer, ignores the
// new model and only sets up the queue again.
bool CupsTestServer::addIppEverywhereQueue(const QString& name, const IppPrinterModel& model,
                                           bool makeDefault, const QStringList& options, QString* why) {
    const auto fail = [&](const QString& reason) {
        if (why) *why = reason;
        return false;
    };
    if (const QString reason = ippUnavailable(); !reason.isEmpty()) return fail(reason);
    if (!m_dir) return fail(QStringLiteral("the server has not started"));
    QString reason;
    if (!m_bus.start(m_dir->path(), &reason)) return fail(reason);
    // Looking the name up creates an empty entry when there is none, and the reference fills that
    // entry in place.
    auto& printer = m_printers[name];
    if (!printer) {
        const QString folder = m_dir->filePath("ipp/" + name);
        QDir().mkpath(folder);
        // Named apart from other test runs' printers, so the check that the port holds this one means
        // something.
        printer = std::make_unique<IppEverywherePrinter>(
            folder, QStringLiteral("velantro-%1-%2").arg(name).arg(QCoreApplication::applicationPid()),
            model);
        if (!printer->start(m_bus.address(), &reason)) {
            // Removes the entry of a printer that did not start, so a later call tries afresh and
            // ippDocuments() never meets an empty one. The reference must not be used after this.
            m_printers.erase(name);
            return fail(reason);
        }
    }
    QStringList args{"-p", name, "-E", "-v", printer->uri(), "-m", "everywhere"};
    for (const QString& option : options)
        args << "-o" << option;
    QString output;
    if (!client("lpadmin", args, &output)) return fail(QStringLiteral("lpadmin -m everywhere: ") + output);
    if (makeDefault) qputenv("LPDEST", name.toLocal8Bit());
    return true;
}

// Waits until the queue holds no unfinished job, then reads what the printer received. When the
// time runs out or lpstat fails it reads what is there, so the caller must check the number. A
// name without a printer gives an empty list.
std::vector<RasterDocument> CupsTestServer::ippDocuments(const QString& name, int timeoutMs) const {
    QElapsedTimer waited;
    waited.start();
    QString pending;
    while (client("lpstat", {"-W", "not-completed", "-o", name}, &pending) && !pending.trimmed().isEmpty() &&
           waited.elapsed() < timeoutMs)
        QThread::msleep(100);
    std::vector<RasterDocument> documents;
    const auto it = m_printers.find(name);
    if (it == m_printers.end()) return documents;
    for (const QString& file : it->second->documents())
        documents.push_back(readRaster(file));
    return documents;
}

// Leaves the user nobody as the only one allowed, which shuts out the tests themselves as they run
// as root.
bool CupsTestServer::denyEveryone(const QString& name) {
    return client("lpadmin", {"-p", name, "-u", "allow:nobody"});
}

bool CupsTestServer::allowEveryone(const QString& name) {
    return client("lpadmin", {"-p", name, "-u", "allow:all"});
}

// A stopped process keeps its socket open, so clients connect and wait instead of being refused.
// Until resume(), the calls made through client() wait as well, up to their timeout. Pausing twice
// returns false.
bool CupsTestServer::pause() {
    if (!running() || m_paused) return false;
    m_paused = ::kill(static_cast<pid_t>(m_daemon->processId()), SIGSTOP) == 0;
    return m_paused;
}

// Does nothing unless paused, which lets stop() call it every time.
bool CupsTestServer::resume() {
    if (!m_paused) return false;
    m_paused = false;
    return ::kill(static_cast<pid_t>(m_daemon->processId()), SIGCONT) == 0;
}

bool CupsTestServer::removeQueue(const QString& name) {
    return client("lpadmin", {"-x", name});
}
// A disabled queue still takes jobs and holds them; reject() is the other half, turning new jobs
// away while those already queued go on printing.
bool CupsTestServer::disable(const QString& name) {
    return client("cupsdisable", {name});
}
bool CupsTestServer::enable(const QString& name) {
    return client("cupsenable", {name});
}
bool CupsTestServer::reject(const QString& name) {
    return client("cupsreject", {name});
}
bool CupsTestServer::accept(const QString& name) {
    return client("cupsaccept", {name});
}

// lpstat prints one line per job. A failed call gives 0 too, which waitForCompletedJobs() simply
// takes as not done yet.
int CupsTestServer::completedJobs() const {
    QString out;
    if (!client("lpstat", {"-W", "completed", "-o"}, &out)) return 0;
    return static_cast<int>(out.split('\n', Qt::SkipEmptyParts).size());
}

// The count is the total since the folder was made, not the number of new jobs: with 2 done
// already, waiting for one more means passing 3. The result may be lower after a timeout, or
// higher.
int CupsTestServer::waitForCompletedJobs(int count, int timeoutMs) const {
    QElapsedTimer waited;
    waited.start();
    int done = completedJobs();
    while (done < count && waited.elapsed() < timeoutMs) {
        QThread::msleep(100);
        done = completedJobs();
    }
    return done;
}

// cupsd names a job's files by job number and then document number, so "d00002-001" is the first
// document of job 2. Sorting by name puts them in job order, and a caller can skip those it has
// already seen. Further documents of the same job are not listed.
QStringList CupsTestServer::receivedDocuments() const {
    QStringList files;
    for (const QString& f : QDir(m_dir->filePath("spool")).entryList({"d*-001"}, QDir::Files, QDir::Name))
        files << m_dir->filePath("spool/" + f);
    return files;
}
