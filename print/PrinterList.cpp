/*
 * Answers which print queues exist, and in what state, for the print dialog. A lister installed
 * through a setter is called directly on the caller's thread; otherwise AskServer puts the
 * question to CUPS and turns its faults into an empty list or a PrintFailure. The listers are
 * plain globals without a lock, so set them while no other thread is listing.
 */
#include "PrinterList.h"

#include "CupsQueue.h"
#include "PrintProgress.h"
#include "PrintTarget.h"
#include "Texts.h"

namespace {
std::function<QStringList()> queueLister;
std::function<std::vector<Cups::QueueState>()> stateLister;
} // namespace

// Two passes put the default in front while the rest keep their order, and the contains test drops
// repeats: A, B (default), A gives B, A.
QStringList OrderedQueueNames(const std::vector<PrinterQueue>& queues) {
    QStringList names;
    for (const PrinterQueue& q : queues)
        if (q.isDefault && !names.contains(q.name)) names.append(q.name);
    for (const PrinterQueue& q : queues)
        if (!names.contains(q.name)) names.append(q.name);
    return names;
}

void SetQueueLister(std::function<QStringList()> lister) {
    queueLister = std::move(lister);
}

namespace {
// Asks the server off the window's thread; without a print service there is nothing to list.
template <typename List> List AskServer(const std::function<List(Cups::Call&)>& ask) {
    List list;
    try {
        RunWithProgress(Texts::PrintCheckingPrinter, [&](Cups::Call& call) { list = ask(call); });
    } catch (const Cups::Error& e) {
        // The printer check that follows says why.
        if (e.fault == Cups::Fault::ServiceNotRunning) return {};
        // Only a cancel gets its own wording; the remaining faults all read as no answer.
        throw PrintFailure(
            (e.fault == Cups::Fault::Cancelled ? Texts::PrintCancelled : Texts::PrintNoAnswer) +
            QLatin1Char(' ') + Texts::PrintNothingPrinted);
    }
    return list;
}
} // namespace

QStringList PrinterQueues() {
    if (queueLister) return queueLister();
    return AskServer<QStringList>(&Cups::QueueNames);
}

void SetQueueStateLister(std::function<std::vector<Cups::QueueState>()> lister) {
    stateLister = std::move(lister);
}

std::vector<Cups::QueueState> PrinterQueueStates() {
    if (stateLister) return stateLister();
    if (queueLister) {
        std::vector<Cups::QueueState> states;
        for (const QString& name : queueLister())
            states.push_back({name, {}, true});
        return states;
    }
    return AskServer<std::vector<Cups::QueueState>>(&Cups::QueueStates);
}

QString ChooseQueue(const QStringList& queues, const QString& earlierChoice) {
    if (queues.contains(earlierChoice)) return earlierChoice;
    // value(0) gives an empty string for an empty list, where at(0) would be out of range.
    return queues.value(0);
}
