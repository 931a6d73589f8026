#pragma once
// Conversations with the CUPS print server: what a queue prints on, and handing a finished document
// over from memory. Each one gives up when cancelled from another thread or when the server stays silent
// past the time limit; none shows anything, so they can run off the window's thread.
#include "core/report/PrintChoices.h"

#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

typedef struct _http_s http_t;

namespace Cups {

enum class Fault {
    ServiceNotRunning,
    NoDefaultPrinter,
    PrinterRemoved,
    QueueStopped,
    JobRefused,
    NoAnswer,
    Cancelled,
    ConnectionLost // while the server handled the job: it was running, and may still be
};

// A conversation that failed: why, and with which queue (empty when no queue was found).
struct Error {
    Fault fault;
    QString queue;
    bool jobMade = false;      // the server had made the job before the conversation ended
    bool jobCancelled = false; // and confirmed its cancel
    // The whole document was handed over, and whether the server took it could not be learnt.
    bool fateUnknown = false;
    // The server did not answer the request that makes a job, nor could it be asked whether it made one.
    bool jobMayExist = false;
};

struct Queue {
    QString name;
    QPageLayout layout; // the queue's default paper, orientation and unprintable border
    int resolution = 0; // dots per inch
    bool colour = true; // the queue can print in colour
    // Empty while the queue takes and prints jobs; otherwise why it does not, in the user's words.
    QString stoppedReason;
};

// Lets another thread stop a conversation; also carries its time limit.
class Call {
public:
    explicit Call(std::chrono::milliseconds limit);
    // From any thread; breaks off the wait the conversation is in, except for the answer that tells
    // whether a job was made, which is still waited for a few seconds so the job can be cancelled.
    void cancel();
    bool cancelled() const { return m_cancelled; }
    bool timedOut() const { return std::chrono::steady_clock::now() > m_deadline; }
    bool shouldStop() const { return cancelled() || timedOut(); }
    // Whether a wait must end now: as shouldStop(), but a shielded wait outlasts a cancel for a while.
    bool mustStop() const;
    std::chrono::milliseconds remaining() const;
    // From another thread, once mustStop(): breaks off whatever wait libcups is in, its own included.
    void interrupt();

private:
    friend class Connection;
    void attach(http_t* http);
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_shielded{false};
    std::atomic<std::chrono::steady_clock::rep> m_cancelledAt{0};
    std::chrono::steady_clock::time_point m_deadline;
    std::mutex m_mutex;
    http_t* m_live = nullptr;
};

// The named queue (empty: the user's default queue, as every CUPS client finds it: LPDEST, PRINTER, the
// user's lpoptions, the system's, the server's default) as the server describes it, on the paper the
// user saved for it; a queue that does not print now is described all the same. Throws Error.
Queue describe(const QString& name, Call& call);

// Every queue the server has, the user's default first; empty when it has none. Throws Error.
QStringList queueNames(Call& call);
// The same queues with whether each can print now and in colour.
std::vector<QueueState> queueStates(Call& call);

// Checks that the queue takes jobs, creates one and streams the PDF into it; returns the job's number or
// throws Error. Printed means the server said it took the document: when its answer is lost, the job's
// state on the server decides. A job that was created but not taken is cancelled on the server, also
// after a cancel or a time-out, and also one whose number never arrived; this takes a few seconds more
// at most.
// The job carries the options the user saved for the queue; `colour`, when given, is the print-color-mode
// it asks for (monochrome when false).
int submit(const QString& queue, const QString& title, const QByteArray& pdf, Call& call,
           std::optional<bool> colour = std::nullopt);

// How long the server may take over one conversation.
std::chrono::milliseconds timeLimit();
void setTimeLimit(std::chrono::milliseconds limit);
// Tests: runs on the conversation's thread once the server has created the job.
void setJobCreatedHook(std::function<void(int job, Call& call)> hook);

} // namespace Cups
