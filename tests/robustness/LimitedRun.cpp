// The program's window set in a process of its own, started the way the program starts, scored, noted and
// then printing under a resource limit it sets on itself. Says on stdout what the user was told and whether
// the case survived; how it ended is for the caller to see.
//
//   limited_run TARGET ACTION [LIMIT]
//   TARGET  pdf=DIR  documents go to PDF files in DIR | cups  the default queue of CUPS_SERVER
//   ACTION  print | save=PATH ("Guardar PDF…") | hold  print, stopping once the server has made the job
//           until a line arrives on stdin
//   LIMIT   fsize=BYTES | nofile=+N (N more than open now) | as=+MB (MB more address space than now)
#include "app/EndingSignals.h"
#include "app/WindowSet.h"
#include "gui/desktop/FileDialog.h"
#include "gui/desktop/MessageBox.h"
#include "gui/dialogs/NotesDialog.h"
#include "gui/dialogs/PrintOptionsDialog.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/widgets/SpinButton.h"
#include "print/CupsClient.h"
#include "print/PrintTarget.h"
#include "print/PrinterList.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QToolButton>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <sys/resource.h>

namespace {

long openFiles() {
    // Less the one that lists them.
    return static_cast<long>(
               QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size()) -
           1;
}

long addressSpace() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:")) return line.mid(7).trimmed().split(' ').value(0).toLong() * 1024;
    return 0;
}

struct Limit {
    int resource = -1;
    rlimit saved{};
};

Limit apply(const QString& setting) {
    Limit limit;
    if (setting.isEmpty()) return limit;
    const QString kind = setting.section(QLatin1Char('='), 0, 0);
    const QString value = setting.section(QLatin1Char('='), 1);
    rlim_t soft = 0;
    if (kind == QLatin1String("fsize")) {
        limit.resource = RLIMIT_FSIZE;
        soft = value.toULong();
    } else if (kind == QLatin1String("nofile")) {
        limit.resource = RLIMIT_NOFILE;
        soft = static_cast<rlim_t>(openFiles() + value.toLong());
    } else if (kind == QLatin1String("as")) {
        limit.resource = RLIMIT_AS;
        soft = static_cast<rlim_t>(addressSpace() + value.toLong() * 1024 * 1024);
    }
    getrlimit(limit.resource, &limit.saved);
    // Only the soft limit: lifted again afterwards, to report.
    const rlimit lowered{soft, limit.saved.rlim_max};
    if (setrlimit(limit.resource, &lowered) != 0) std::perror("setrlimit");
    return limit;
}

void lift(const Limit& limit) {
    if (limit.resource >= 0) setrlimit(limit.resource, &limit.saved);
}

template <class T> T* named(QWidget* in, const QString& name) {
    T* found = in->findChild<T*>(name);
    if (!found) {
        std::cerr << "no control " << name.toStdString() << "\n";
        std::exit(3);
    }
    return found;
}

QString caseNow() {
    QString shown;
    for (int n = 1; n <= 10; ++n)
        shown += named<QLineEdit>(Form1, QStringLiteral("MaskEdit%1").arg(n))->text();
    return shown + QLatin1Char('|') + CaseNotes.name;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const QString target = QString::fromLocal8Bit(argv[1]);
    const QString action = QString::fromLocal8Bit(argv[2]);
    const QString limitSpec = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    qputenv("QT_QPA_PLATFORM", "offscreen");

    {
        const auto app = WindowSet::makeApplication(argv[0]);
        handleSignals();
        MessageBox::setHeadless(true);
        FileDialog::setHeadless(true);
        WindowSet::create(WindowSet::showSplash());
        Form1->show();

        if (target.startsWith(QLatin1String("pdf="))) {
            const QString dir = target.mid(4);
            setQueueLister([] { return QStringList{QStringLiteral("pdf")}; });
            setPrinterFactory([dir] { return std::make_unique<PdfFileTarget>(dir, QSize(4800, 6888), 600); });
        }
        if (action == QLatin1String("hold")) {
            Cups::setJobCreatedHook([](int job, Cups::Call&) {
                std::cout << "job " << job << std::endl;
                std::string line;
                std::getline(std::cin, line);
            });
        }

        // Every factor 1: the case whose green share is 78.82 %.
        for (int row = 1; row <= 9; ++row)
            for (int i = 0; i < 2; ++i)
                named<SpinButton>(Form1, QStringLiteral("SpinButton%1").arg(row))->upButton()->click();
        MessageBox::setNextModal([](QDialog&) {
            named<QLineEdit>(PatientIdent, QStringLiteral("Edit1"))->setText(QStringLiteral("Ana Pérez"));
            return QDialog::Accepted;
        });
        named<QToolButton>(Form1, QStringLiteral("SpeedButton8"))->click();
        const QString before = caseNow();

        if (action.startsWith(QLatin1String("save="))) {
            FileDialog::setNextAnswer(action.mid(5));
            MessageBox::setNextModal([](QDialog&) { return PrintOptionsDialog::SavePdfResult; });
        } else {
            MessageBox::setNextModal([](QDialog&) { return QDialog::Accepted; });
        }
        std::cout << "printing" << std::endl;
        const Limit limit = apply(limitSpec);
        named<QToolButton>(Form1, QStringLiteral("SpeedButton7"))->click();
        lift(limit);

        for (const MessageBox::Shown& shown : MessageBox::history())
            std::cout << "message: " << shown.text.simplified().toStdString() << "\n";
        std::cout << "case " << (caseNow() == before ? "intact" : "changed") << std::endl;
        WindowSet::release();
    }
    if (const int signal = endingSignal(); signal != 0) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
    return 0;
}
