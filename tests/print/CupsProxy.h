#pragma once
// A TCP proxy between this process's CUPS clients and a private cupsd's socket, for hand-over faults that
// a real server shows only now and then: a slow link (every chunk the server sends arrives late) and a
// connection that closes at a chosen point of a request, before the server's answer reaches the client.
#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CupsProxy {
public:
    // IPP operations the proxy knows by number.
    static constexpr int CreateJob = 0x0005;
    static constexpr int SendDocument = 0x0006;
    static constexpr int GetPrinterAttributes = 0x000b;

    enum class Point {
        None,
        RequestSent,   // the whole request of `operation` is forwarded; its answer is not
        BeforeBodyEnd, // all of its body but the closing chunk is forwarded
    };
    // Fin and Rst close the client's connection; Silence keeps it open and drops the server's answers.
    enum class Close { Fin, Rst, Silence };

    // `serverSocket`: the path of the server's local socket.
    explicit CupsProxy(QString serverSocket);
    ~CupsProxy();
    CupsProxy(const CupsProxy&) = delete;
    CupsProxy& operator=(const CupsProxy&) = delete;

    // Listens on a free port of 127.0.0.1 and points this process's clients (CUPS_SERVER) at it; the
    // destructor points them back.
    bool start();
    int port() const { return m_port; }

    // Each chunk the server sends waits this long after the one before it.
    void setDelay(std::chrono::milliseconds perChunk) { m_delayMs = perChunk.count(); }
    // The next request with this operation is cut at `point`; with `thenDark`, every later connection is
    // closed as soon as it is made, and one already open as soon as it carries a request, as by a server
    // that went away.
    void cutOnce(int operation, Point point, Close how, bool thenDark = false);
    void setDark(bool on) { m_dark = on; }
    int cuts() const { return m_cuts; }
    // Runs on the proxy's thread each time a whole request is forwarded to the server.
    void onRequest(std::function<void(int operation)> seen);

private:
    struct Link;
    void accept();
    void serve(int client);
    bool cutDue(Link& link, int operation, Point reached);

    QString m_socketPath;
    int m_listener = -1;
    int m_port = 0;
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_stopping{false};
    std::atomic<long long> m_delayMs{0};
    std::atomic<bool> m_dark{false};
    std::atomic<int> m_cuts{0};
    std::mutex m_mutex; // guards the cut that is armed and the request hook
    int m_cutOperation = 0;
    Point m_cutPoint = Point::None;
    Close m_cutHow = Close::Fin;
    bool m_cutThenDark = false;
    std::function<void(int)> m_requestSeen;
    std::thread m_acceptor;
    std::vector<std::thread> m_links;
    QByteArray m_savedServer;
    bool m_hadServer = false;
};
