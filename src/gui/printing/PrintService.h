#pragma once
// What the windows ask of printing. Printing (the printed pages, the copy, the conversation with the print
// server) is a module of its own, opened the first time the user prints, so that starting the program maps
// neither the printer support library nor the print server's client. The module implements this class and
// exports the two functions below.
#include "core/case/PatientCase.h"
#include "core/report/ConversationWatcher.h"
#include "core/report/PrintChoices.h"
#include "core/report/PrintFailure.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// Every call but cancelForEnding() may throw PrintFailure with the message the user is shown.
class PrintService {
public:
    // Raised whenever this class changes, so that a module built against another one is refused.
    static constexpr int Version = 1;

    // A queue asked about once, so that every document of one command and the copy's paper come from one
    // answer of the server.
    class Printer {
    public:
        virtual ~Printer() = default;
        virtual PdfPageSetup page() const = 0;
        virtual void printReport(const PatientCase& patientCase, bool colour) = 0;
    };
    // Spans one print command: the queue opened last and the colour chosen are kept while it lives.
    class Command {
    public:
        virtual ~Command() = default;
        // The colour mode every job of this command asks the printer for.
        virtual void chooseColour(bool colour) = 0;
    };

    virtual ~PrintService() = default;
    // The one watcher of every conversation from now on; it must outlive its use.
    virtual void setConversationWatcher(ConversationWatcher* watcher) = 0;
    // The queues the print server knows now, default first; empty when there are none.
    virtual std::vector<Cups::QueueState> queueStates() = 0;
    virtual std::unique_ptr<Command> beginCommand() = 0;
    // The named queue (empty: the default queue) on its own paper.
    virtual std::unique_ptr<Printer> openPrinter(const QString& queue) = 0;
    // On the queue the running command opened last, otherwise the default queue.
    virtual void printInterpretation(const QStringList& lines, const QString& name, const QString& idNumber,
                                     const QString& date, const QString& examiner) = 0;
    virtual PdfPageSetup a4Page() const = 0;
    virtual QString proposedPdfPath(const QString& name, const QString& date) const = 0;
    virtual void savePdf(const QString& path, const PdfPageSetup& page, const PatientCase& patientCase,
                         const PdfChoice& choice) = 0;
    // The program is ending: no conversation begins any more. When one runs it is cancelled, calls
    // `endProgram` once it has cleaned up, and the result is true.
    virtual bool cancelForEnding(std::function<void()> endProgram) = 0;
};

// The module's exported functions, looked up by these names.
extern "C" {
using PrintModuleVersionFunction = int (*)();
using PrintModuleServiceFunction = PrintService* (*)();
}
inline constexpr char PrintModuleVersionSymbol[] = "velantro_print_module_version";
inline constexpr char PrintModuleServiceSymbol[] = "velantro_print_service";
