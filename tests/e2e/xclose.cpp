// xclose WINDOW_ID: asks an X11 window to close, the way a window manager's close button does,
// by sending it a WM_PROTOCOLS / WM_DELETE_WINDOW client message. Under a bare X server there is
// no window manager to do it for us, and xdotool has no such command.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

bool parseWindowId(const char* text, Window& out) {
    errno = 0;
    char* end = nullptr;
    // Base 0 takes both xdotool's decimal ids and xwininfo's 0x... ids.
    const unsigned long value = std::strtoul(text, &end, 0);
    if (errno != 0 || end == text || *end != '\0' || value == 0) return false;
    out = static_cast<Window>(value);
    return true;
}

bool badWindow = false;

int onXError(Display* /*display*/, XErrorEvent* event) {
    if (event->error_code == BadWindow) badWindow = true;
    return 0;
}

bool supportsDelete(Display* display, Window window, Atom deleteAtom) {
    Atom* protocols = nullptr;
    int count = 0;
    if (XGetWMProtocols(display, window, &protocols, &count) == 0) return false;
    bool found = false;
    for (int i = 0; i < count; ++i) {
        if (protocols[i] == deleteAtom) found = true;
    }
    XFree(protocols);
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::string_view(argv[1]) == "--help") {
        std::fprintf(stderr, "usage: %s WINDOW_ID\n", argc > 0 ? argv[0] : "xclose");
        return 2;
    }
    Window window = 0;
    if (!parseWindowId(argv[1], window)) {
        std::fprintf(stderr, "xclose: not a window id: %s\n", argv[1]);
        return 2;
    }

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        const char* name = std::getenv("DISPLAY");
        std::fprintf(stderr, "xclose: cannot open display %s\n",
                     name != nullptr ? name : "(unset)");
        return 1;
    }
    XSetErrorHandler(onXError);

    const Atom protocolsAtom = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteAtom = XInternAtom(display, "WM_DELETE_WINDOW", False);

    const bool willing = supportsDelete(display, window, deleteAtom);
    XSync(display, False);
    if (badWindow) {
        std::fprintf(stderr, "xclose: no such window: 0x%lx\n", window);
        XCloseDisplay(display);
        return 1;
    }
    if (!willing) {
        // A window that does not take part in WM_DELETE_WINDOW would simply ignore the message.
        std::fprintf(stderr, "xclose: window 0x%lx does not accept WM_DELETE_WINDOW\n", window);
        XCloseDisplay(display);
        return 1;
    }

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocolsAtom;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteAtom);
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window.
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    const bool sent = !badWindow;
    XCloseDisplay(display);
    if (!sent) {
        std::fprintf(stderr, "xclose: window 0x%lx went away\n", window);
        return 1;
    }
    return 0;
}
