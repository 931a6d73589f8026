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
    static QString Unavailable();

    bool Start(QString* why = nullptr);
    void Stop();
    bool Running() const;

    // A queue that writes what it prints to a file and keeps each submitted document in the spool;
    // `options` are printer defaults such as "PageSize=A4" or "Resolution=300dpi".
    bool AddQueue(const QString& name, bool makeDefault = true, const QStringList& options = {});
    // What the queue's device last wrote: the document after the server's filters.
    QString DeviceOutput(const QString& name) const;

    // Why an IPP Everywhere printer cannot run here (empty when it can).
    static QString IppUnavailable();
    // Starts a driverless printer of this model (ippeveprinter, on a free loopback port) and adds it as an
    // IPP Everywhere queue, as `lpadmin -m everywhere` does; `options` as for AddQueue. The printer lives
    // as long as this server object, also across Stop and Start; adding the queue again keeps its printer.
    bool AddIppEverywhereQueue(const QString& name, const IppPrinterModel& model, bool makeDefault = true,
                               const QStringList& options = {}, QString* why = nullptr);
    // Once the queue has no job left to finish (or the timeout passes): every document its printer has
    // received, oldest first, read from the raster the server sent.
    std::vector<RasterDocument> IppDocuments(const QString& name, int timeoutMs = 20000) const;
    bool RemoveQueue(const QString& name);
    bool Disable(const QString& name); // stopped: jobs would be held
    bool Enable(const QString& name);
    bool Reject(const QString& name); // not accepting jobs
    bool Accept(const QString& name);
    bool DenyEveryone(const QString& name); // every job refused
    bool AllowEveryone(const QString& name);
    // A server that is frozen (SIGSTOP): it takes connections but never answers, until Resume.
    bool Pause();
    bool Resume();

    // Waits until this many jobs have completed on the server (or the timeout passes); returns how many did.
    int WaitForCompletedJobs(int count, int timeoutMs = 20000) const;
    // The documents as the server received them, oldest job first.
    QStringList ReceivedDocuments() const;
    QString Folder() const;

    // Runs a CUPS command-line client against this server; true on exit code 0.
    bool Client(const QString& program, const QStringList& args, QString* output = nullptr) const;

private:
    void PointClientsHere() const;
    int CompletedJobs() const;

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<QProcess> daemon;
    bool paused = false;
    QByteArray savedServer, savedDest, savedRoot;
    bool hadServer = false, hadDest = false, hadRoot = false;
    PrivateSystemBus bus;
    std::map<QString, std::unique_ptr<IppEverywherePrinter>> printers;
};

// One private server for all the tests of a suite: started in SetUpTestSuite with what `prepare` adds to it
// (queues), ended in TearDownTestSuite, and used as a pointer to the server by the tests. Nothing starts
// where `whyUnavailable` says no server can run here; the tests are then skipped.
class SuiteCupsServer {
public:
    using Prepare = std::function<bool(CupsTestServer&, QString* why)>;
    explicit SuiteCupsServer(QString (*whyUnavailable)() = &CupsTestServer::Unavailable)
        : unavailable(whyUnavailable) {}
    void Start(const Prepare& prepare = {}) {
        if (!Unavailable().isEmpty()) return;
        server = std::make_unique<CupsTestServer>();
        QString why;
        if (!server->Start(&why) || (prepare && !prepare(*server, &why))) {
            failure = why.isEmpty() ? QStringLiteral("the server could not be prepared") : why;
            server.reset();
        }
    }
    void Stop() { server.reset(); }
    // Why the suite's tests are skipped here (empty when a server can run).
    QString Unavailable() const { return unavailable(); }
    // Why the server is not ready although it could run.
    std::string Failure() const { return failure.toStdString(); }

    explicit operator bool() const { return server != nullptr; }
    CupsTestServer* operator->() const { return server.get(); }
    CupsTestServer& operator*() const { return *server; }

private:
    QString (*unavailable)();
    std::unique_ptr<CupsTestServer> server;
    QString failure;
};
