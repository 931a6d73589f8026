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

bool Write(const QString& path, const QString& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size();
}
} // namespace

CupsTestServer::CupsTestServer()
    : savedServer(qgetenv("CUPS_SERVER"))
    , savedDest(qgetenv("LPDEST"))
    , savedRoot(qgetenv("CUPS_SERVERROOT"))
    , hadServer(qEnvironmentVariableIsSet("CUPS_SERVER"))
    , hadDest(qEnvironmentVariableIsSet("LPDEST"))
    , hadRoot(qEnvironmentVariableIsSet("CUPS_SERVERROOT")) {}

CupsTestServer::~CupsTestServer() {
    Stop();
    hadServer ? qputenv("CUPS_SERVER", savedServer) : qunsetenv("CUPS_SERVER");
    hadDest ? qputenv("LPDEST", savedDest) : qunsetenv("LPDEST");
    hadRoot ? qputenv("CUPS_SERVERROOT", savedRoot) : qunsetenv("CUPS_SERVERROOT");
    cupsSetServer(nullptr);
}

QString CupsTestServer::Unavailable() {
    if (geteuid() != 0)
        return QStringLiteral("a private cupsd needs root (run the tests as root, as CI does)");
    if (!QFileInfo::exists(Cupsd)) return QStringLiteral("cupsd is not installed (Debian package cups)");
    if (!QFileInfo::exists(Ppd))
        return QStringLiteral("the generic PDF printer description is missing (Debian package cups-filters)");
    return {};
}

QString CupsTestServer::Folder() const {
    return dir ? dir->path() : QString();
}

void CupsTestServer::PointClientsHere() const {
    qputenv("CUPS_SERVER", QFile::encodeName(dir->filePath("cups.sock")));
    // The system's lpoptions (a default printer chosen by root) must not reach the tests.
    qputenv("CUPS_SERVERROOT", QFile::encodeName(dir->filePath("etc")));
    // libcups remembers the server it first talked to; make it read CUPS_SERVER again.
    cupsSetServer(nullptr);
}

bool CupsTestServer::Start(QString* why) {
    const auto fail = [&](const QString& reason) {
        if (why) *why = reason;
        Stop();
        return false;
    };
    if (const QString reason = Unavailable(); !reason.isEmpty()) return fail(reason);
    if (!dir) {
        // Short: a socket path must fit in 108 bytes.
        dir = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/vcups-XXXXXX"));
        if (!dir->isValid()) return fail(QStringLiteral("no temporary folder"));
        for (const char* sub : {"etc/ppd", "spool/tmp", "cache", "state", "log", "out"})
            QDir().mkpath(dir->filePath(sub));
        QFile::setPermissions(dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                               QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                               QFileDevice::ExeOther);
        QFile::setPermissions(dir->filePath("out"), QFileDevice::Permissions(0x7777));
        const QString root = dir->path();
        const QString conf =
            QStringLiteral("Listen %1/cups.sock\n"
                           "LogLevel warn\nBrowsing Off\nWebInterface No\nDefaultAuthType None\n"
                           "PreserveJobHistory Yes\nPreserveJobFiles Yes\nMaxJobs 0\n"
                           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                           "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                           "    Allow all\n  </Limit>\n</Policy>\n")
                .arg(root);
        const QString files =
            QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/spool/tmp\n"
                           "CacheDir %1/cache\nStateDir %1/state\nErrorLog %1/log/error_log\n"
                           "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                           "Printcap %1/state/printcap\nFileDevice Yes\nSystemGroup root\n")
                .arg(root);
        if (!Write(dir->filePath("etc/cupsd.conf"), conf) ||
            !Write(dir->filePath("etc/cups-files.conf"), files))
            return fail(QStringLiteral("cannot write the server configuration"));
    }
    daemon = std::make_unique<QProcess>();
    daemon->setProcessChannelMode(QProcess::MergedChannels);
    daemon->start(Cupsd,
                  {"-f", "-c", dir->filePath("etc/cupsd.conf"), "-s", dir->filePath("etc/cups-files.conf")});
    if (!daemon->waitForStarted(5000)) return fail(QStringLiteral("cupsd did not start"));
    PointClientsHere();
    QElapsedTimer waited;
    waited.start();
    QString answer;
    // lpstat -r exits with 0 either way; only its answer tells.
    while (!Client("lpstat", {"-r"}, &answer) || !answer.startsWith("scheduler is running")) {
        if (daemon->state() != QProcess::Running || waited.elapsed() > 10000)
            return fail(QStringLiteral("cupsd did not answer: ") + QString::fromLocal8Bit(daemon->readAll()));
        QThread::msleep(50);
    }
    return true;
}

void CupsTestServer::Stop() {
    if (!daemon) return;
    Resume();
    EndProcess(*daemon, 5000);
    daemon.reset();
    if (dir) QFile::remove(dir->filePath("cups.sock"));
    cupsSetServer(nullptr);
}

bool CupsTestServer::Running() const {
    return daemon && daemon->state() == QProcess::Running;
}

bool CupsTestServer::Client(const QString& program, const QStringList& args, QString* output) const {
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

bool CupsTestServer::AddQueue(const QString& name, bool makeDefault, const QStringList& options) {
    QStringList args{"-p", name, "-E", "-v", "file:" + DeviceOutput(name), "-P", Ppd};
    for (const QString& option : options)
        args << "-o" << option;
    const bool ok = Client("lpadmin", args);
    if (ok && makeDefault) qputenv("LPDEST", name.toLocal8Bit());
    return ok;
}

QString CupsTestServer::DeviceOutput(const QString& name) const {
    return dir->filePath("out/" + name);
}

QString CupsTestServer::IppUnavailable() {
    if (const QString why = Unavailable(); !why.isEmpty()) return why;
    return IppEverywherePrinter::Unavailable();
}

bool CupsTestServer::AddIppEverywhereQueue(const QString& name, const IppPrinterModel& model,
                                           bool makeDefault, const QStringList& options, QString* why) {
    const auto fail = [&](const QString& reason) {
        if (why) *why = reason;
        return false;
    };
    if (const QString reason = IppUnavailable(); !reason.isEmpty()) return fail(reason);
    if (!dir) return fail(QStringLiteral("the server has not started"));
    QString reason;
    if (!bus.Start(dir->path(), &reason)) return fail(reason);
    auto& printer = printers[name];
    if (!printer) {
        const QString folder = dir->filePath("ipp/" + name);
        QDir().mkpath(folder);
        // Named apart from other test runs' printers, so the check that the port holds this one means
        // something.
        printer = std::make_unique<IppEverywherePrinter>(
            folder, QStringLiteral("velantro-%1-%2").arg(name).arg(QCoreApplication::applicationPid()),
            model);
        if (!printer->Start(bus.Address(), &reason)) {
            printers.erase(name);
            return fail(reason);
        }
    }
    QStringList args{"-p", name, "-E", "-v", printer->Uri(), "-m", "everywhere"};
    for (const QString& option : options)
        args << "-o" << option;
    QString output;
    if (!Client("lpadmin", args, &output)) return fail(QStringLiteral("lpadmin -m everywhere: ") + output);
    if (makeDefault) qputenv("LPDEST", name.toLocal8Bit());
    return true;
}

std::vector<RasterDocument> CupsTestServer::IppDocuments(const QString& name, int timeoutMs) const {
    QElapsedTimer waited;
    waited.start();
    QString pending;
    while (Client("lpstat", {"-W", "not-completed", "-o", name}, &pending) && !pending.trimmed().isEmpty() &&
           waited.elapsed() < timeoutMs)
        QThread::msleep(100);
    std::vector<RasterDocument> documents;
    const auto it = printers.find(name);
    if (it == printers.end()) return documents;
    for (const QString& file : it->second->Documents())
        documents.push_back(ReadRaster(file));
    return documents;
}

bool CupsTestServer::DenyEveryone(const QString& name) {
    return Client("lpadmin", {"-p", name, "-u", "allow:nobody"});
}

bool CupsTestServer::AllowEveryone(const QString& name) {
    return Client("lpadmin", {"-p", name, "-u", "allow:all"});
}

bool CupsTestServer::Pause() {
    if (!Running() || paused) return false;
    paused = ::kill(static_cast<pid_t>(daemon->processId()), SIGSTOP) == 0;
    return paused;
}

bool CupsTestServer::Resume() {
    if (!paused) return false;
    paused = false;
    return ::kill(static_cast<pid_t>(daemon->processId()), SIGCONT) == 0;
}

bool CupsTestServer::RemoveQueue(const QString& name) {
    return Client("lpadmin", {"-x", name});
}
bool CupsTestServer::Disable(const QString& name) {
    return Client("cupsdisable", {name});
}
bool CupsTestServer::Enable(const QString& name) {
    return Client("cupsenable", {name});
}
bool CupsTestServer::Reject(const QString& name) {
    return Client("cupsreject", {name});
}
bool CupsTestServer::Accept(const QString& name) {
    return Client("cupsaccept", {name});
}

int CupsTestServer::CompletedJobs() const {
    QString out;
    if (!Client("lpstat", {"-W", "completed", "-o"}, &out)) return 0;
    return static_cast<int>(out.split('\n', Qt::SkipEmptyParts).size());
}

int CupsTestServer::WaitForCompletedJobs(int count, int timeoutMs) const {
    QElapsedTimer waited;
    waited.start();
    int done = CompletedJobs();
    while (done < count && waited.elapsed() < timeoutMs) {
        QThread::msleep(100);
        done = CompletedJobs();
    }
    return done;
}

QStringList CupsTestServer::ReceivedDocuments() const {
    QStringList files;
    for (const QString& f : QDir(dir->filePath("spool")).entryList({"d*-001"}, QDir::Files, QDir::Name))
        files << dir->filePath("spool/" + f);
    return files;
}
