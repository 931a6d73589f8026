#pragma once
// The print system's queues as the print dialog offers them.
#include "print/CupsClient.h"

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
QStringList orderedQueueNames(const std::vector<PrinterQueue>& queues);

// The queues CUPS knows now, default first, with whether each can print now and in colour; empty when
// there are none or the print service is not running. Asked off the window's thread with a progress
// window; throws PrintFailure when cancelled or unanswered.
std::vector<Cups::QueueState> printerQueueStates();
// Their names alone.
QStringList printerQueues();
// Tests that print through a printer factory list queues of their own; an empty lister restores CUPS.
void setQueueStateLister(std::function<std::vector<Cups::QueueState>()> lister);
// The same with names alone, every queue ready and in colour.
void setQueueLister(std::function<QStringList()> lister);
// Named queues, every one ready and in colour.
std::vector<Cups::QueueState> readyQueues(const QStringList& names);
