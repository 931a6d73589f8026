#pragma once
// The print system's queues as the print dialog offers them.
#include "CupsQueue.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct PrinterQueue {
    QString name;
    bool isDefault = false;
};

// The default queue first, then the others in the print system's order; a queue with several instances
// is listed once.
QStringList OrderedQueueNames(const std::vector<PrinterQueue>& queues);

// The queues CUPS knows now, default first; empty when there are none or the print service is not running.
// Asked off the window's thread with a progress window; throws PrintFailure when cancelled or unanswered.
QStringList PrinterQueues();
// Tests that print through a printer factory list queues of their own; an empty lister restores CUPS.
void SetQueueLister(std::function<QStringList()> lister);

// The same queues with whether each can print now and in colour, for the print dialog, asked like
// PrinterQueues. From the lister below when one is set, else from the lister above when that one is (every
// queue then ready and colour).
std::vector<Cups::QueueState> PrinterQueueStates();
void SetQueueStateLister(std::function<std::vector<Cups::QueueState>()> lister);

// The queue to preselect: the user's earlier choice while it still exists, otherwise the first (default).
QString ChooseQueue(const QStringList& queues, const QString& earlierChoice);
