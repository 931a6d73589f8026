#include "PrinterList.h"

#include <cups/cups.h>

namespace {
std::function<QStringList()> queueLister;
} // namespace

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

QStringList PrinterQueues() {
    if (queueLister) return queueLister();
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    std::vector<PrinterQueue> queues;
    queues.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i)
        queues.push_back({QString::fromUtf8(dests[i].name), dests[i].is_default != 0});
    cupsFreeDests(count, dests);
    return OrderedQueueNames(queues);
}

QString ChooseQueue(const QStringList& queues, const QString& earlierChoice) {
    if (queues.contains(earlierChoice)) return earlierChoice;
    return queues.value(0);
}
