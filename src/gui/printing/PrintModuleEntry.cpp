// The print module's side of PrintService: the print layer's functions behind the interface the windows
// know. Built into the module, not into the windows' library.
#include "gui/printing/PrintService.h"
#include "print/Conversation.h"
#include "print/EndingSignals.h"
#include "print/InterpretationPage.h"
#include "print/PdfExport.h"
#include "print/PrinterList.h"
#include "print/ReportPages.h"

namespace {
// Owns one opened target for its whole life, so page() and every printReport() call work on the
// same target instead of opening the queue again.
class OpenedPrinter : public PrintService::Printer {
public:
    explicit OpenedPrinter(std::unique_ptr<PrintTarget> target)
        : m_target(std::move(target)) {}
    PdfPageSetup page() const override { return {m_target->pageLayout(), m_target->resolution()}; }
    void printReport(const PatientCase& patientCase, bool colour) override {
        ::printReport(*m_target, patientCase, colour);
    }

private:
    std::unique_ptr<PrintTarget> m_target;
};

class OneCommand : public PrintService::Command {
public:
    void chooseColour(bool colour) override { PrinterSession::chooseColour(colour); }

private:
    // Held only for its lifetime: chooseColour() goes through the class, not this object, and the
    // session ends when the command is destroyed.
    PrinterSession m_session;
};

// Holds no state of its own. The leading :: on the forwarded calls matters: the methods hide the
// free functions of the same name, so an unqualified savePdf() or a4Page() here would call itself
// without end.
class Service : public PrintService {
public:
    void setConversationWatcher(ConversationWatcher* watcher) override { ::setConversationWatcher(watcher); }
    std::vector<Cups::QueueState> queueStates() override { return printerQueueStates(); }
    std::unique_ptr<Command> beginCommand() override { return std::make_unique<OneCommand>(); }
    std::unique_ptr<Printer> openPrinter(const QString& queue) override {
        return std::make_unique<OpenedPrinter>(::openPrinter(queue));
    }
    void printInterpretation(const QStringList& lines, const QString& name, const QString& idNumber,
                             const QString& date, const QString& examiner) override {
        // Opened without a queue name for this one call, and released on return or when printing
        // throws.
        const std::unique_ptr<PrintTarget> target = ::openPrinter();
        printInterpretationOn(*target, lines, name, idNumber, date, examiner);
    }
    PdfPageSetup a4Page() const override { return ::a4Page(); }
    QString proposedPdfPath(const QString& name, const QString& date) const override {
        return ::proposedPdfPath(name, date);
    }
    void savePdf(const QString& path, const PdfPageSetup& page, const PatientCase& patientCase,
                 const PdfChoice& choice) override {
        ::savePdf(path, page, patientCase, choice);
    }
    bool cancelForEnding(std::function<void()> endProgram) override {
        return ::cancelForEnding(std::move(endProgram));
    }
};
} // namespace

// C linkage keeps the name unmangled, so a lookup by PrintModuleVersionSymbol finds it. The number
// is the one compiled into the module, which lets a loader compare it with its own before calling
// any virtual method.
extern "C" __attribute__((visibility("default"))) int velantro_print_module_version() {
    return PrintService::Version;
}

// The service is built on the first call and every call returns the same object; the module keeps
// ownership, so callers must not delete it.
extern "C" __attribute__((visibility("default"))) PrintService* velantro_print_service() {
    static Service service;
    return &service;
}
