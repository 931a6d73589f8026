/*
 * Lists the print queues, taken from a replaceable lister when one is set and otherwise from CUPS,
 * asked behind a progress window. Both setters fill the same lister, so the last call wins, and
 * plain names are first turned into ready queue states. The name list is derived from the state
 * list, so both come from the same source in the same order.
 */
#include "print/PrinterList.h"

#include "core/text/Texts.h"
#include "print/Conversation.h"
#include "print/CupsClient.h"
#include "print/PrintTarget.h"

namespace {
std::function<std::vector<Cups::QueueState>()> lister;
} // namespace

QStringList orderedQueueNames(const std::vector<PrinterQueue>& queues) {
    QStringList names;
    // The default goes in first and the contains check drops repeats: B, A (default), A gives A,
    // B.
    for (const PrinterQueue& q : queues)
        if (q.isDefault && !names.contains(q.name)) names.append(q.name);
    for (const PrinterQueue& q : queues)
        if (!names.contains(q.name)) names.append(q.name);
    return names;
}

std::vector<Cups::QueueState> readyQueues(const QStringList& names) {
    std::vector<Cups::QueueState> states;
    for (const QString& name : names)
        states.push_back({name, {}, true});
    return states;
}

void setQueueLister(std::function<QStringList()> names) {
    // An empty function must clear the lister instead of being wrapped, because the wrapping
    // lambda would count as set and throw when called.
    if (names)
        lister = [names = std::move(names)] { return readyQueues(names()); };
    else
        lister = {};
}

void setQueueStateLister(std::function<std::vector<Cups::QueueState>()> states) {
    lister = std::move(states);
}

QStringList printerQueues() {
    QStringList names;
    for (const Cups::QueueState& q : printerQueueStates())
        names.append(q.name);
    return names;
}

std::vector<Cups::QueueState> printerQueueStates() {
    if (lister) return lister();
    std::vector<Cups::QueueState> states;
    try {
        runWithProgress(Texts::PrintCheckingPrinter,
                        [&](Cups::Call& call) { states = Cups::queueStates(call); });
    } catch (const Cups::Error& e) {
        // Without a print service there is nothing to list; the printer check that follows says why.
        if (e.fault == Cups::Fault::ServiceNotRunning) return {};
        const bool cancelled = e.fault == Cups::Fault::Cancelled;
        const QString reason = cancelled ? Texts::PrintCancelled : Texts::PrintNoAnswer;
        throw PrintFailure(reason + QLatin1Char(' ') + Texts::PrintNothingPrinted, reason, cancelled);
    }
    return states;
}
