// The program's start as far as the splash: built into the program itself, with none of the windows, which
// it opens while the picture goes up (WindowsModule).
#include "app/WindowSet.h"

#include "app/WindowsModule.h"
#include "core/text/Fonts.h"
#include "core/text/StartTexts.h"
#include "core/text/Translations.h"
#include "gui/dialogs/SplashScreen.h"
#include "gui/widgets/Glyphs.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <future>
#include <string>

namespace WindowSet {

std::unique_ptr<QApplication> makeApplication(const char* programName) {
    // QApplication keeps these for its whole life.
    static std::string name;
    static int argc = 1;
    static char* argv[] = {nullptr, nullptr};
    name = programName != nullptr ? programName : "velantro";
    argv[0] = name.data();
    argc = 1;
    auto app = std::make_unique<QApplication>(argc, argv);
    Translations::install(*app);
    // Lets desktops match the window to its menu entry and icon (Wayland needs it).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.velantro.Velantro"));
    // The print faces wait for ensureWindows(): the splash needs no font at all.
    Fonts::insertSubstitutions();
    return app;
}

std::unique_ptr<QWidget> showSplash(const std::function<void()>& whilePainting) {
    auto splash = std::make_unique<SplashScreen>();
    SplashForm = splash.get();
    // Qt processes events when it shows a splash window before the event loop runs, which paints the
    // picture as soon as the window is exposed: a repaint on top would only draw it again.
    splash->show();
    splash->raise();
    if (whilePainting) whilePainting();
    // Let the picture reach the screen before the long part of start-up, if the window is exposed only now.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The picture is on the screen: its pages need not stay in memory while the main window is built.
    Glyphs::releaseSplashPages();
    return splash;
}

int runProgram(const char* programName, const QStringList& modulePlaces, int* endedBy,
               const std::function<void()>& withApplication) {
    *endedBy = 0;
    const auto app = makeApplication(programName);
    if (withApplication) withApplication();
    const QStringList places = modulePlaces.isEmpty() ? WindowsModule::places() : modulePlaces;
    // The module binds its symbols on a thread while the picture waits for the display server. Begun once
    // the window is up, not sooner: the plugins Qt loads to show it would wait behind the loader's lock.
    std::future<WindowsModule::Opened> opening;
    std::unique_ptr<QWidget> splash = showSplash([&] { opening = WindowsModule::openAhead(places); });
    const WindowsModule::Opened windows = opening.get();
    if (windows.run != nullptr) return windows.run(splash.release(), endedBy);
    // The picture stays above every other window: it would hide the message.
    splash.reset();
    std::fprintf(stderr, "%s\n", qUtf8Printable(windows.fault));
    QMessageBox::critical(nullptr, Texts::StartFailureTitle, windows.fault);
    return 1;
}

} // namespace WindowSet
