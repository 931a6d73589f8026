#include "WindowSet.h"

#include "About.h"
#include "Advicedl.h"
#include "Ch0020.h"
#include "Ch2040.h"
#include "Ch4060.h"
#include "Ch6080.h"
#include "Ch80100.h"
#include "Helpbox.h"
#include "InputId.h"
#include "My_pie.h"
#include "Printval.h"
#include "RiskModel.h"
#include "Splash.h"
#include "Translations.h"

#include <QApplication>

#include <string>
#include <type_traits>

namespace WindowSet {
namespace {

template <typename Window> void Make(Window*& global) {
    global = new Window();
    // Only the main window keeps the program running.
    if constexpr (!std::is_same_v<Window, TForm1>) global->setAttribute(Qt::WA_QuitOnClose, false);
}

template <typename Window> void Drop(Window*& global) {
    delete global;
    global = nullptr;
}

struct Released {
    ~Released() { Release(); }
};

} // namespace

std::unique_ptr<QApplication> MakeApplication(const char* programName) {
    // QApplication keeps these for its whole life.
    static std::string name;
    static int argc = 1;
    static char* argv[] = {nullptr, nullptr};
    name = programName != nullptr ? programName : "velantro";
    argv[0] = name.data();
    argc = 1;
    auto app = std::make_unique<QApplication>(argc, argv);
    Translations::Install(*app);
    return app;
}

void Create() {
    RiskModel::Initialise();

    SplashForm = new TSplashForm();
    SplashForm->show();
    SplashForm->raise();
    SplashForm->repaint();
    // Let the picture reach the screen before the long part of start-up.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    Make(Form1);
    Make(AboutBox);
    Make(HelpBox1);
    Make(PatientIdent);
    Make(Dlg0020);
    Make(Advice);
    Make(Dlg2040);
    Make(Dlg4060);
    Make(Dlg6080);
    Make(Dlg80100);
    Make(PrintDlg);
}

void Release() {
    Drop(PrintDlg);
    Drop(Dlg80100);
    Drop(Dlg6080);
    Drop(Dlg4060);
    Drop(Dlg2040);
    Drop(Advice);
    Drop(Dlg0020);
    Drop(PatientIdent);
    Drop(HelpBox1);
    Drop(AboutBox);
    Drop(Form1);
    Drop(SplashForm);
}

int Run() {
    const Released atEnd;
    Create();
    Form1->showMaximized();
    // Where no window manager keeps it on top, the splash would vanish behind the new main window.
    if (SplashForm->isVisible()) SplashForm->raise();
    return QApplication::exec();
}

} // namespace WindowSet
