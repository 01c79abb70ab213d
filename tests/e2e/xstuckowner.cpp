// xstuckowner: takes the X clipboard (the CLIPBOARD selection) and then never answers a request
// for it, as a program that hangs would. Prints "owned" once it holds the clipboard, and then a
// line "asked TARGET" for each request, as it comes; runs until it is killed.

#include <X11/Xlib.h>

#include <cstdio>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xstuckowner: cannot open the display\n");
        return 1;
    }
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    if (XGetSelectionOwner(display, clipboard) != window) {
        std::fprintf(stderr, "xstuckowner: could not take the clipboard\n");
        return 1;
    }
    std::printf("owned\n");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != SelectionRequest) continue;
        char* target = XGetAtomName(display, event.xselectionrequest.target);
        std::printf("asked %s\n", target ? target : "?");
        std::fflush(stdout);
        XFree(target);
    }
}
