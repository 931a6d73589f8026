/*
 * Relays bytes between CUPS clients on a loopback TCP port and a server's Unix socket, and can
 * delay the answers or cut a connection at a chosen point of a request. start() opens the port and
 * runs accept() on its own thread, which hands connections to serve(), one thread per connection.
 * There a RequestReader turns the client's bytes into marks, and cutDue() compares them with the
 * one armed cut. That cut and the request hook are shared between threads under m_mutex; the wake
 * pipe ends the blocking polls when the destructor runs.
 */
#include "CupsProxy.h"

#include <QFile>

#include <cups/cups.h>

#include <algorithm>
#include <arpa/inet.h>
#include <deque>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;

// One send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a vanished peer into
// an error return; without it SIGPIPE could end the process.
bool sendAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, static_cast<size_t>(size), MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= n;
    }
    return true;
}

// The descriptor is closed on return, so cutDue sets link.client to -1 to keep serve from polling
// it or closing it again.
void closeClient(int fd, CupsProxy::Close how) {
    if (how == CupsProxy::Close::Rst) {
        const linger abort{1, 0}; // closing then sends a reset instead of the orderly end
        setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    } else {
        ::shutdown(fd, SHUT_RDWR);
    }
    ::close(fd);
}

// Follows the client's HTTP requests byte by byte: where each one's body closes and where it ends, and
// which IPP operation it carries.
class RequestReader {
public:
    // A point reached in the bytes just read: where a request's closing chunk begins, or just past it.
    struct Mark {
        CupsProxy::Point point;
        qsizetype at;
        int operation;
    };
    // The marks come in stream order, with offsets into this buffer alone. Parsing state stays in
    // the members, so a request may be split over several calls, and one buffer may hold several
    // requests.
    std::vector<Mark> read(const char* data, qsizetype size) {
        std::vector<Mark> done;
        for (qsizetype i = 0; i < size; ++i) {
            const char ch = data[i];
            switch (m_state) {
            case State::Head:
                m_line += ch;
                if (m_line.endsWith("\r\n\r\n")) startBody(i, done);
                break;
            case State::ChunkSize:
                m_line += ch;
                if (m_line.endsWith("\r\n")) {
                    // The size is hexadecimal and may carry an extension after a semicolon:
                    // "1a;x=1" gives 26.
                    m_chunkLeft = m_line.trimmed().split(';').front().toLongLong(nullptr, 16);
                    if (m_chunkLeft == 0) {
                        // The mark points at the first byte of the size line. If that line began
                        // in an earlier buffer, the offset would be negative, so it is held at 0.
                        done.push_back({CupsProxy::Point::BeforeBodyEnd,
                                        std::max<qsizetype>(0, i + 1 - m_line.size()), m_operation});
                        m_state = State::Trailer;
                    } else {
                        m_state = State::ChunkData;
                    }
                    m_line.clear();
                }
                break;
            case State::ChunkData:
                body(ch);
                if (--m_chunkLeft == 0) m_state = State::ChunkEnd;
                break;
            case State::ChunkEnd:
                m_line += ch;
                // Counts off the two bytes of the line break that follows a chunk's data.
                if (m_line.size() == 2) {
                    m_line.clear();
                    m_state = State::ChunkSize;
                }
                break;
            case State::Trailer:
                m_line += ch;
                if (m_line.endsWith("\r\n")) {
                    // An empty line ends the request; trailer fields before it are skipped.
                    if (m_line == "\r\n") finish(i, done);
                    m_line.clear();
                }
                break;
            case State::Length:
                body(ch);
                if (--m_chunkLeft == 0) {
                    // There is no closing chunk here, so the last body byte stands in for it. If
                    // that byte is at offset 109, the marks are 109 and 110.
                    done.push_back({CupsProxy::Point::BeforeBodyEnd, i, m_operation});
                    finish(i, done);
                }
                break;
            }
        }
        return done;
    }

private:
    enum class State { Head, ChunkSize, ChunkData, ChunkEnd, Trailer, Length };
    // Chunked encoding is looked for first and wins over a length. A request with no body ends at
    // once and reports operation 0.
    void startBody(qsizetype at, std::vector<Mark>& done) {
        const QByteArray head = m_line.toLower();
        m_line.clear();
        m_body.clear();
        m_operation = 0;
        if (head.contains("transfer-encoding: chunked")) {
            m_state = State::ChunkSize;
            return;
        }
        const qsizetype length = head.indexOf("content-length:");
        // 15 is the length of "content-length:"; the text after it up to the carriage return, such
        // as " 42", is trimmed and read as a number.
        m_chunkLeft = length < 0 ? 0 : head.mid(length + 15, 20).split('\r').front().trimmed().toLongLong();
        if (m_chunkLeft > 0) {
            m_state = State::Length;
        } else {
            finish(at, done);
        }
    }
    // An IPP message starts with two version bytes, then the operation in big-endian order: 00 0b
    // gives 11. The casts keep a byte above 127 from turning negative.
    void body(char ch) {
        if (m_body.size() < 4) {
            m_body += ch;
            if (m_body.size() == 4)
                m_operation =
                    (static_cast<unsigned char>(m_body[2]) << 8) | static_cast<unsigned char>(m_body[3]);
        }
    }
    void finish(qsizetype at, std::vector<Mark>& done) {
        done.push_back({CupsProxy::Point::RequestSent, at + 1, m_operation});
        m_state = State::Head;
        m_line.clear();
    }

    State m_state = State::Head;
    QByteArray m_line, m_body;
    long long m_chunkLeft = 0;
    int m_operation = 0;
};
} // namespace

// One connection's state, owned by its serve thread; -1 marks a closed descriptor. Due times in
// toClient never decrease, so the front chunk is the next to send.
struct CupsProxy::Link {
    int client = -1;
    int server = -1;
    RequestReader reader;
    std::deque<std::pair<QByteArray, Clock::time_point>> toClient;
    Clock::time_point lastDue = Clock::now();
    bool silent = false;
};

CupsProxy::CupsProxy(QString serverSocket)
    : m_socketPath(std::move(serverSocket))
    , m_savedServer(qgetenv("CUPS_SERVER"))
    , m_hadServer(qEnvironmentVariableIsSet("CUPS_SERVER")) {}

CupsProxy::~CupsProxy() {
    // Set before the byte is written, so a thread woken by the pipe finds the flag already true.
    // Nobody reads that byte, so the pipe stays readable for all the threads.
    m_stopping = true;
    if (m_wake[1] >= 0) {
        const char bye = 0;
        (void)!::write(m_wake[1], &bye, 1);
    }
    // The acceptor appends to m_links, so it must have ended before the loop below walks the
    // vector.
    if (m_acceptor.joinable()) m_acceptor.join();
    for (std::thread& t : m_links)
        t.join();
    for (int fd : {m_listener, m_wake[0], m_wake[1]})
        if (fd >= 0) ::close(fd);
    // An unset variable is kept apart from an empty one. The cupsSetServer call must follow, as
    // null makes libcups return to its default, which depends on the environment.
    m_hadServer ? qputenv("CUPS_SERVER", m_savedServer) : qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}

bool CupsProxy::start() {
    if (pipe(m_wake) != 0) return false;
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0; // a free port
    socklen_t length = sizeof address;
    // getsockname tells which port the system picked for the 0. On failure the descriptors already
    // open are left to the destructor.
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 16) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return false;
    m_port = ntohs(address.sin_port);
    m_acceptor = std::thread(&CupsProxy::accept, this);
    qputenv("CUPS_SERVER", QByteArray("127.0.0.1:") + QByteArray::number(m_port));
    cupsSetServer(nullptr);
    return true;
}

// One cut is armed at a time: a later call replaces it, and Point::None disarms it.
void CupsProxy::cutOnce(int operation, Point point, Close how, bool thenDark) {
    const std::lock_guard lock(m_mutex);
    m_cutOperation = operation;
    m_cutPoint = point;
    m_cutHow = how;
    m_cutThenDark = thenDark;
}

void CupsProxy::onRequest(std::function<void(int)> seen) {
    const std::lock_guard lock(m_mutex);
    m_requestSeen = std::move(seen);
}

void CupsProxy::accept() {
    while (!m_stopping) {
        pollfd fds[2] = {{m_listener, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        // The destructor sets m_stopping before it wakes the pipe, so going back to the loop's
        // test is enough to end it.
        if (poll(fds, 2, -1) <= 0 || fds[1].revents) continue;
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        if (m_dark) {
            ::close(client);
            continue;
        }
        m_links.emplace_back(&CupsProxy::serve, this, client);
    }
}

// Whether the armed cut is due for this request at this point; then it is used up.
bool CupsProxy::cutDue(Link& link, int operation, Point reached) {
    const std::lock_guard lock(m_mutex);
    if (m_cutPoint != reached || m_cutOperation != operation) return false;
    // Cleared under the same lock as the test, so two connections can't both take the cut.
    m_cutPoint = Point::None;
    if (m_cutHow == Close::Silence) {
        link.silent = true;
    } else {
        closeClient(link.client, m_cutHow);
        link.client = -1;
    }
    if (m_cutThenDark) m_dark = true;
    ++m_cuts;
    return true;
}

void CupsProxy::serve(int client) {
    Link link;
    link.client = client;
    link.server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(m_socketPath);
    // The struct is zeroed and the copy stops one byte short of the array, so the path stays
    // null-terminated.
    std::copy_n(path.constData(), std::min<qsizetype>(path.size(), sizeof address.sun_path - 1),
                address.sun_path);
    if (::connect(link.server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(link.server);
        ::close(client);
        return;
    }
    // Once the client is cut off, the server's answer is read and dropped, so the server finishes the
    // request as it would with a client that vanished after sending it.
    auto cutAt = Clock::time_point::max();
    char buffer[16384];
    while (!m_stopping) {
        // Milliseconds left, rounded down. An overdue time gives 0, because poll takes a negative
        // timeout as waiting without end.
        const auto until = [](Clock::time_point t) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(t - Clock::now());
            return static_cast<int>(std::max<long long>(0, left.count()));
        };
        int timeout = -1;
        if (!link.toClient.empty()) timeout = until(link.toClient.front().second);
        // cutAt is set in the same pass that closes the client, so its initial maximum never
        // reaches this sum.
        if (link.client < 0) timeout = until(cutAt + std::chrono::seconds(3));
        // The client comes last so that a count of 2 leaves it out once closed. poll ignores a
        // negative descriptor, which covers a closed server.
        pollfd fds[3] = {{link.server, POLLIN, 0}, {m_wake[0], POLLIN, 0}, {link.client, POLLIN, 0}};
        const int ready = poll(fds, link.client >= 0 ? 3 : 2, timeout);
        if (ready < 0 || fds[1].revents) break;
        if (link.client < 0) {
            if (ready == 0 || fds[0].revents) break; // the server answered, or gave up: done
            continue;
        }
        while (!link.toClient.empty() && link.toClient.front().second <= Clock::now()) {
            const QByteArray& chunk = link.toClient.front().first;
            if (!sendAll(link.client, chunk.constData(), chunk.size())) break;
            link.toClient.pop_front();
        }
        if (fds[0].revents) {
            const ssize_t n = ::recv(link.server, buffer, sizeof buffer, 0);
            if (n <= 0) {
                if (link.toClient.empty()) break;
                ::close(link.server);
                // Chunks still waiting for their due time must reach the client, so the link lives
                // on until the queue is empty.
                link.server = -1;
            } else if (!link.silent) {
                const auto delay = std::chrono::milliseconds(m_delayMs.load());
                // With a delay of 100 ms, three chunks arriving together at 0 are due at 100, 200
                // and 300; one arriving at 1000 is due at 1100.
                link.lastDue = std::max(Clock::now(), link.lastDue) + delay;
                link.toClient.emplace_back(QByteArray(buffer, n), link.lastDue);
            }
        }
        if (link.server < 0 && link.toClient.empty()) break;
        if (link.client >= 0 && fds[2].revents) {
            // A server gone dark is gone for the connections the client already holds as well: a request
            // on one of them must not get through (the client may keep one open from before the cut).
            if (m_dark) break;
            const ssize_t n = ::recv(link.client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            qsizetype sent = 0;
            bool cut = false;
            // Forwards the buffer piece by piece up to each mark. If 300 bytes end with the
            // closing "0\r\n\r\n", the marks are 295 and 300, so a cut at the first holds back the
            // last five bytes.
            for (const auto& mark : link.reader.read(buffer, n)) {
                sendAll(link.server, buffer + sent, mark.at - sent);
                sent = mark.at;
                if (mark.point == Point::RequestSent) {
                    std::function<void(int)> seen;
                    {
                        const std::lock_guard lock(m_mutex);
                        // Copied so that the hook runs without the lock and may itself call
                        // cutOnce. It runs before the cut is tested, so a request cut at
                        // RequestSent is reported too.
                        seen = m_requestSeen;
                    }
                    if (seen) seen(mark.operation);
                }
                if ((cut = cutDue(link, mark.operation, mark.point))) break;
            }
            if (cut) {
                // Delayed chunks not yet sent are dropped as well, including those of earlier
                // answers.
                link.toClient.clear();
                cutAt = Clock::now();
            } else {
                // What follows the last mark belongs to a request that has not ended yet.
                sendAll(link.server, buffer + sent, n - sent);
            }
        }
    }
    if (link.client >= 0) ::close(link.client);
    if (link.server >= 0) ::close(link.server);
}
