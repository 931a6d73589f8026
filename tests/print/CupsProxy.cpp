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

bool SendAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, static_cast<size_t>(size), MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= n;
    }
    return true;
}

void CloseClient(int fd, CupsProxy::Close how) {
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
    std::vector<Mark> Read(const char* data, qsizetype size) {
        std::vector<Mark> done;
        for (qsizetype i = 0; i < size; ++i) {
            const char ch = data[i];
            switch (state) {
            case State::Head:
                line += ch;
                if (line.endsWith("\r\n\r\n")) StartBody(i, done);
                break;
            case State::ChunkSize:
                line += ch;
                if (line.endsWith("\r\n")) {
                    chunkLeft = line.trimmed().split(';').front().toLongLong(nullptr, 16);
                    if (chunkLeft == 0) {
                        done.push_back({CupsProxy::Point::BeforeBodyEnd,
                                        std::max<qsizetype>(0, i + 1 - line.size()), operation});
                        state = State::Trailer;
                    } else {
                        state = State::ChunkData;
                    }
                    line.clear();
                }
                break;
            case State::ChunkData:
                Body(ch);
                if (--chunkLeft == 0) state = State::ChunkEnd;
                break;
            case State::ChunkEnd:
                line += ch;
                if (line.size() == 2) {
                    line.clear();
                    state = State::ChunkSize;
                }
                break;
            case State::Trailer:
                line += ch;
                if (line.endsWith("\r\n")) {
                    if (line == "\r\n") Finish(i, done);
                    line.clear();
                }
                break;
            case State::Length:
                Body(ch);
                if (--chunkLeft == 0) {
                    done.push_back({CupsProxy::Point::BeforeBodyEnd, i, operation});
                    Finish(i, done);
                }
                break;
            }
        }
        return done;
    }

private:
    enum class State { Head, ChunkSize, ChunkData, ChunkEnd, Trailer, Length };
    void StartBody(qsizetype at, std::vector<Mark>& done) {
        const QByteArray head = line.toLower();
        line.clear();
        body.clear();
        operation = 0;
        if (head.contains("transfer-encoding: chunked")) {
            state = State::ChunkSize;
            return;
        }
        const qsizetype length = head.indexOf("content-length:");
        chunkLeft = length < 0 ? 0 : head.mid(length + 15, 20).split('\r').front().trimmed().toLongLong();
        if (chunkLeft > 0) {
            state = State::Length;
        } else {
            Finish(at, done);
        }
    }
    void Body(char ch) {
        if (body.size() < 4) {
            body += ch;
            if (body.size() == 4)
                operation = (static_cast<unsigned char>(body[2]) << 8) | static_cast<unsigned char>(body[3]);
        }
    }
    void Finish(qsizetype at, std::vector<Mark>& done) {
        done.push_back({CupsProxy::Point::RequestSent, at + 1, operation});
        state = State::Head;
        line.clear();
    }

    State state = State::Head;
    QByteArray line, body;
    long long chunkLeft = 0;
    int operation = 0;
};
} // namespace

struct CupsProxy::Link {
    int client = -1;
    int server = -1;
    RequestReader reader;
    std::deque<std::pair<QByteArray, Clock::time_point>> toClient;
    Clock::time_point lastDue = Clock::now();
    bool silent = false;
};

CupsProxy::CupsProxy(QString serverSocket)
    : socketPath(std::move(serverSocket))
    , savedServer(qgetenv("CUPS_SERVER"))
    , hadServer(qEnvironmentVariableIsSet("CUPS_SERVER")) {}

CupsProxy::~CupsProxy() {
    stopping = true;
    if (wake[1] >= 0) {
        const char bye = 0;
        (void)!::write(wake[1], &bye, 1);
    }
    if (acceptor.joinable()) acceptor.join();
    for (std::thread& t : links)
        t.join();
    for (int fd : {listener, wake[0], wake[1]})
        if (fd >= 0) ::close(fd);
    hadServer ? qputenv("CUPS_SERVER", savedServer) : qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}

bool CupsProxy::Start() {
    if (pipe(wake) != 0) return false;
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0; // a free port
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 16) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return false;
    port = ntohs(address.sin_port);
    acceptor = std::thread(&CupsProxy::Accept, this);
    qputenv("CUPS_SERVER", QByteArray("127.0.0.1:") + QByteArray::number(port));
    cupsSetServer(nullptr);
    return true;
}

void CupsProxy::CutOnce(int operation, Point point, Close how, bool thenDark) {
    const std::lock_guard lock(mutex);
    cutOperation = operation;
    cutPoint = point;
    cutHow = how;
    cutThenDark = thenDark;
}

void CupsProxy::OnRequest(std::function<void(int)> seen) {
    const std::lock_guard lock(mutex);
    requestSeen = std::move(seen);
}

void CupsProxy::Accept() {
    while (!stopping) {
        pollfd fds[2] = {{listener, POLLIN, 0}, {wake[0], POLLIN, 0}};
        if (poll(fds, 2, -1) <= 0 || fds[1].revents) continue;
        const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        if (dark) {
            ::close(client);
            continue;
        }
        links.emplace_back(&CupsProxy::Serve, this, client);
    }
}

// Whether the armed cut is due for this request at this point; then it is used up.
bool CupsProxy::Cut(Link& link, int operation, Point reached) {
    const std::lock_guard lock(mutex);
    if (cutPoint != reached || cutOperation != operation) return false;
    cutPoint = Point::None;
    if (cutHow == Close::Silence) {
        link.silent = true;
    } else {
        CloseClient(link.client, cutHow);
        link.client = -1;
    }
    if (cutThenDark) dark = true;
    ++cuts;
    return true;
}

void CupsProxy::Serve(int client) {
    Link link;
    link.client = client;
    link.server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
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
    while (!stopping) {
        const auto until = [](Clock::time_point t) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(t - Clock::now());
            return static_cast<int>(std::max<long long>(0, left.count()));
        };
        int timeout = -1;
        if (!link.toClient.empty()) timeout = until(link.toClient.front().second);
        if (link.client < 0) timeout = until(cutAt + std::chrono::seconds(3));
        pollfd fds[3] = {{link.server, POLLIN, 0}, {wake[0], POLLIN, 0}, {link.client, POLLIN, 0}};
        const int ready = poll(fds, link.client >= 0 ? 3 : 2, timeout);
        if (ready < 0 || fds[1].revents) break;
        if (link.client < 0) {
            if (ready == 0 || fds[0].revents) break; // the server answered, or gave up: done
            continue;
        }
        while (!link.toClient.empty() && link.toClient.front().second <= Clock::now()) {
            const QByteArray& chunk = link.toClient.front().first;
            if (!SendAll(link.client, chunk.constData(), chunk.size())) break;
            link.toClient.pop_front();
        }
        if (fds[0].revents) {
            const ssize_t n = ::recv(link.server, buffer, sizeof buffer, 0);
            if (n <= 0) {
                if (link.toClient.empty()) break;
                ::close(link.server);
                link.server = -1;
            } else if (!link.silent) {
                const auto delay = std::chrono::milliseconds(delayMs.load());
                link.lastDue = std::max(Clock::now(), link.lastDue) + delay;
                link.toClient.emplace_back(QByteArray(buffer, n), link.lastDue);
            }
        }
        if (link.server < 0 && link.toClient.empty()) break;
        if (link.client >= 0 && fds[2].revents) {
            const ssize_t n = ::recv(link.client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            qsizetype sent = 0;
            bool cut = false;
            for (const auto& mark : link.reader.Read(buffer, n)) {
                SendAll(link.server, buffer + sent, mark.at - sent);
                sent = mark.at;
                if (mark.point == Point::RequestSent) {
                    std::function<void(int)> seen;
                    {
                        const std::lock_guard lock(mutex);
                        seen = requestSeen;
                    }
                    if (seen) seen(mark.operation);
                }
                if ((cut = Cut(link, mark.operation, mark.point))) break;
            }
            if (cut) {
                link.toClient.clear();
                cutAt = Clock::now();
            } else {
                SendAll(link.server, buffer + sent, n - sent);
            }
        }
    }
    if (link.client >= 0) ::close(link.client);
    if (link.server >= 0) ::close(link.server);
}
