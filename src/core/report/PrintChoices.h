#pragma once
// What the print dialog offers and the user chooses there: the queues as listed, the documents, and the
// paper a copy is laid out on.
#include <QPageLayout>
#include <QString>

namespace Cups {
// A queue as the print dialog lists it.
struct QueueState {
    QString name;
    // Empty while the queue takes and prints jobs; otherwise why it does not, in the user's words.
    QString stoppedReason;
    bool colour = true;
};
} // namespace Cups

// Which documents go into the file, report first, and the dialog's colour choice.
struct PdfChoice {
    bool report = true;
    bool interpretation = true;
    bool colour = false;
};

struct PdfPageSetup {
    QPageLayout layout; // page size, and margins standing for the printer's unprintable border
    int resolution = 1200;
};
