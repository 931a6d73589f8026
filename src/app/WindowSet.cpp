#include "app/WindowSet.h"

#include "core/model/RiskModel.h"
#include "core/text/Fonts.h"
#include "gui/desktop/TransientTie.h"
#include "gui/dialogs/AboutDialog.h"
#include "gui/dialogs/AdviceStoreWindow.h"
#include "gui/dialogs/HelpDialog.h"
#include "gui/dialogs/InterpretationDialog.h"
#include "gui/dialogs/NotesDialog.h"
#include "gui/dialogs/PrintOptionsDialog.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/widgets/Glyphs.h"

#include <QApplication>
#include <QTimer>

#include <type_traits>
#include <vector>

namespace WindowSet {
namespace {

// One window of the set and the step that clears its global once the window is gone.
struct Owned {
    std::unique_ptr<QWidget> window;
    void (*forget)();
};

// The set in the order of creation.
std::vector<Owned>& ownedWindows() {
    static std::vector<Owned> set;
    return set;
}

// Every dialog of the set belongs to the main window.
std::unique_ptr<TransientTie>& tie() {
    static std::unique_ptr<TransientTie> tie;
    return tie;
}

template <auto& Global> void make() {
    using Window = std::remove_pointer_t<std::remove_reference_t<decltype(Global)>>;
    auto window = std::make_unique<Window>();
    // The main window keeps the program running; a dialog closing never ends it.
    if constexpr (!std::is_same_v<Window, MainWindow>) {
        window->setAttribute(Qt::WA_QuitOnClose, false);
        window->installEventFilter(tie().get());
    }
    Global = window.get();
    ownedWindows().push_back({std::move(window), [] { Global = nullptr; }});
}

// A band's paragraph store, a dialog of the set like the others.
template <AdviceText::Band Band> void makeStore() {
    auto window = std::make_unique<AdviceStoreWindow>(Band);
    window->setAttribute(Qt::WA_QuitOnClose, false);
    window->installEventFilter(tie().get());
    adviceStore(Band) = window.get();
    ownedWindows().push_back({std::move(window), [] { adviceStore(Band) = nullptr; }});
}

// The windows nobody sees at start, in their order of creation after Form1.
void makeHidden() {
    make<AboutBox>();
    make<HelpBox1>();
    make<PatientIdent>();
    makeStore<AdviceText::Band::Band0020>();
    make<Advice>();
    makeStore<AdviceText::Band::Band2040>();
    makeStore<AdviceText::Band::Band4060>();
    makeStore<AdviceText::Band::Band6080>();
    makeStore<AdviceText::Band::Band80100>();
    make<PrintDlg>();
}

// The main window's first frame should not wait for windows nobody sees yet: they follow on the next turn
// of the event loop after it.
class AfterFirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, watched, &ensureWindows);
        }
        return false;
    }
};

AfterFirstPaint& firstPaintWatch() {
    static AfterFirstPaint watch;
    return watch;
}

struct Released {
    ~Released() { release(); }
};

} // namespace

void create(std::unique_ptr<QWidget> splash) {
    RiskModel::initialise();

    // The program made the splash with code of its own, whose SplashForm clears itself as the window goes.
    ownedWindows().push_back({std::move(splash), [] {}});
    {
        // The icon engine loads beside the main window's making, which waits for nothing; beside the splash's
        // showing, which waits for the display server and the desktop bus, it would hold that up.
        const Glyphs::SvgEngineAhead engine;
        make<Form1>();
    }
    // Every window made so far gets the icon all the same.
    QApplication::setWindowIcon(Glyphs::appIcon());
    tie() = std::make_unique<TransientTie>(Form1);
    MainWindow::setWindowsEnsurer(&ensureWindows);
    Form1->installEventFilter(&firstPaintWatch());
}

void ensureWindows() {
    if (Form1 == nullptr || AboutBox != nullptr) return;
    Form1->removeEventFilter(&firstPaintWatch());
    makeHidden();
    Fonts::keepPrintFacesOpen();
    // Polished and with its platform window, the print dialog's first showing costs what a later one does.
    PrintDlg->ensurePolished();
    PrintDlg->winId();
}

void release() {
    // Last created first; each global is cleared right after its window is gone, as a window's destructor
    // may still look at those made before it.
    std::vector<Owned>& set = ownedWindows();
    while (!set.empty()) {
        set.back().window.reset();
        set.back().forget();
        set.pop_back();
    }
    tie().reset();
    MainWindow::setWindowsEnsurer(nullptr);
}

int run(std::unique_ptr<QWidget> splash) {
    const Released atEnd;
    create(std::move(splash));
    Form1->showMaximized();
    // Where no window manager keeps it on top, the splash would vanish behind the new main window.
    if (QWidget* shown = ownedWindows().front().window.get(); shown != nullptr && shown->isVisible())
        shown->raise();
    return QApplication::exec();
}

} // namespace WindowSet
