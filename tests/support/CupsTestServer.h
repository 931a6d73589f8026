#pragma once
// A private CUPS server for end-to-end print tests: its own configuration, spool, logs and a socket in a
// temporary folder, leaving the machine's printing system alone. Clients in this process and its child
// processes reach it through CUPS_SERVER and read their lpoptions from its folder (CUPS_SERVERROOT); the
// default queue is named through LPDEST.
#include "support/IppEverywhere.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>
#include <string>

class CupsTestServer {
public:
    CupsTestServer();
    ~CupsTestServer();
    CupsTestServer(const CupsTestServer&) = delete;
    CupsTestServer& operator=(const CupsTestServer&) = delete;

    // Why a server cannot run here (empty when it can): cupsd needs root and must be installed.
    static QString unavailable();

    bool start(QString* why = nullptr);
    void stop();
    bool running() const;

    // A queue that writes what it prints to a file and keeps each submitted document in the spool;
    // `options` are printer defaults such as "PageSize=A4" or "Resolution=300dpi".
    bool addQueue(const QString& name, bool makeDefault = true, const QStringList& options = {});
    // What the queue's device last wrote: the document after the server's filters.
    QString deviceOutput(const QString& name) const;

    // Why an IPP Everywhere printer cannot run here (empty when it can).
    static QString ippUnavailable();
    // Starts a driverless printer of this model (ippeveprinter, on a free loopback port) and adds it as an
    // IPP Everywhere queue, as `lpadmin -m everywhere` does; `options` as for AddQueue. The printer lives
    // as long as this server object, also across Stop and Start; adding the queue again keeps its printer.
    bool addIppEverywhereQueue(const QString& name, const IppPrinterModel& model, bool makeDefault = true,
                               const QStringList& options = {}, QString* why = nullptr);
    // Once the queue has no job left to finish (or the timeout passes): every document its printer has
    // received, oldest first, read from the raster the server sent.
    std::vector<RasterDocument> ippDocuments(const QString& name, int timeoutMs = 20000) const;
    bool removeQueue(const QString& name);
    bool disable(const QString& name); // stopped: jobs would be held
    bool enable(const QString& name);
    bool reject(const QString& name); // not accepting jobs
    bool accept(const QString& name);
    bool denyEveryone(const QString& name); // every job refused
    bool allowEveryone(const QString& name);
    // A server that is frozen (SIGSTOP): it takes connections but never answers, until Resume.
    bool pause();
    bool resume();

    // Waits until this many jobs have completed on the server (or the timeout passes); returns how many did.
    int waitForCompletedJobs(int count, int timeoutMs = 20000) const;
    // The documents as the server received them, oldest job first.
    QStringList receivedDocuments() const;
    QString folder() const;

    // Runs a CUPS command-line client against this server; true on exit code 0.
    bool client(const QString& program, const QStringList& args, QString* output = nullptr) const;

private:
    void pointClientsHere() const;
    int completedJobs() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_daemon;
    bool m_paused = false;
    QByteArray m_savedServer, m_savedDest, m_savedRoot;
    bool m_hadServer = false, m_hadDest = false, m_hadRoot = false;
    PrivateSystemBus m_bus;
    std::map<QString, std::unique_ptr<IppEverywherePrinter>> m_printers;
};

// One private server for all the tests of a suite: started in SetUpTestSuite with what `prepare` adds to it
// (queues), ended in TearDownTestSuite, and used as a pointer to the server by the tests. Nothing starts
// where `whyUnavailable` says no server can run here; the tests are then skipped.
class SuiteCupsServer {
public:
    using Prepare = std::function<bool(CupsTestServer&, QString* why)>;
    explicit SuiteCupsServer(QString (*whyUnavailable)() = &CupsTestServer::unavailable)
        : m_unavailable(whyUnavailable) {}
    void start(const Prepare& prepare = {}) {
        if (!unavailable().isEmpty()) return;
        m_server = std::make_unique<CupsTestServer>();
        QString why;
        if (!m_server->start(&why) || (prepare && !prepare(*m_server, &why))) {
            m_failure = why.isEmpty() ? QStringLiteral("the server could not be prepared") : why;
            m_server.reset();
        }
    }
    void stop() { m_server.reset(); }
    // Why the suite's tests are skipped here (empty when a server can run).
    QString unavailable() const { return m_unavailable(); }
    // Why the server is not ready although it could run.
    std::string failure() const { return m_failure.toStdString(); }

    explicit operator bool() const { return m_server != nullptr; }
    CupsTestServer* operator->() const { return m_server.get(); }
    CupsTestServer& operator*() const { return *m_server; }

private:
    QString (*m_unavailable)();
    std::unique_ptr<CupsTestServer> m_server;
    QString m_failure;
};
