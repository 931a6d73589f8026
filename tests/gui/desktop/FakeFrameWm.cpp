// A stand-in X window manager for tests, where no real one is installed: it draws nothing but behaves as
// a decorating manager does towards its clients. It announces frame extents (left right top bottom, from
// the command line) through _NET_FRAME_EXTENTS, places each window by its gravity as if that frame were
// around it (north-west: the asked position is the frame's corner; static: it is the client's), and tells
// the client where it ended up with a synthetic ConfigureNotify, as ICCCM asks of a manager that frames
// windows. Prints "ready" once it manages the screen.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

namespace {

int left = 0, right = 0, top = 0, bottom = 0;
bool refused = false;

int onError(Display*, XErrorEvent* error) {
    // Only a second manager is fatal; a window that went away meanwhile is not.
    if (error->request_code == 2 /* ChangeWindowAttributes */ && error->error_code == BadAccess)
        refused = true;
    return 0;
}

int gravity(Display* display, Window window) {
    XSizeHints hints{};
    long supplied = 0;
    if (XGetWMNormalHints(display, window, &hints, &supplied) != 0 && (hints.flags & PWinGravity) != 0)
        return hints.win_gravity;
    return NorthWestGravity;
}

// The client's place for an asked place, by the window's gravity.
void place(Display* display, Window window, int& x, int& y) {
    if (gravity(display, window) != StaticGravity) {
        x += left;
        y += top;
    }
}

void tellPlace(Display* display, Window window) {
    XWindowAttributes a{};
    if (XGetWindowAttributes(display, window, &a) == 0) return;
    XEvent notify{};
    notify.xconfigure.type = ConfigureNotify;
    notify.xconfigure.display = display;
    notify.xconfigure.event = window;
    notify.xconfigure.window = window;
    notify.xconfigure.x = a.x;
    notify.xconfigure.y = a.y;
    notify.xconfigure.width = a.width;
    notify.xconfigure.height = a.height;
    notify.xconfigure.border_width = a.border_width;
    notify.xconfigure.above = None;
    notify.xconfigure.override_redirect = False;
    XSendEvent(display, window, False, StructureNotifyMask, &notify);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s left right top bottom\n", argv[0]);
        return 2;
    }
    left = std::atoi(argv[1]);
    right = std::atoi(argv[2]);
    top = std::atoi(argv[3]);
    bottom = std::atoi(argv[4]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 1;
    XSetErrorHandler(onError);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(display, False);
    if (refused) return 1;

    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    const Window checkWindow = XCreateSimpleWindow(display, root, -10, -10, 1, 1, 0, 0, 0);
    XChangeProperty(display, root, check, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&checkWindow), 1);
    XChangeProperty(display, checkWindow, check, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&checkWindow), 1);
    const Atom features[] = {extents, check};
    XChangeProperty(display, root, supported, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(features), 2);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);

    const long frame[4] = {left, right, top, bottom};
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapRequest) {
            const Window window = event.xmaprequest.window;
            XChangeProperty(display, window, extents, XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(frame), 4);
            XWindowAttributes a{};
            if (XGetWindowAttributes(display, window, &a) != 0) {
                int x = a.x, y = a.y;
                place(display, window, x, y);
                XMoveWindow(display, window, x, y);
            }
            XMapWindow(display, window);
            tellPlace(display, window);
        } else if (event.type == ConfigureRequest) {
            const XConfigureRequestEvent& r = event.xconfigurerequest;
            XWindowChanges changes{};
            changes.x = r.x;
            changes.y = r.y;
            changes.width = r.width;
            changes.height = r.height;
            changes.border_width = r.border_width;
            changes.sibling = r.above;
            changes.stack_mode = r.detail;
            unsigned mask = static_cast<unsigned>(r.value_mask);
            XWindowAttributes a{};
            if ((mask & (CWX | CWY)) != 0 && XGetWindowAttributes(display, r.window, &a) != 0) {
                place(display, r.window, changes.x, changes.y);
                if ((mask & CWX) == 0) changes.x = a.x;
                if ((mask & CWY) == 0) changes.y = a.y;
                mask |= CWX | CWY;
            }
            XConfigureWindow(display, r.window, mask, &changes);
            tellPlace(display, r.window);
        }
        XFlush(display);
    }
}
