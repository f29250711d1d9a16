// The map watcher of bench/startup.sh (not a benchmark by itself): from
// outside the programs it times, it notes when each of their windows
// becomes viewable, the same way for the main window and the toolkit's empty
// window. It watches the screen's top-level windows: a window mapped there
// (no window manager), or the frame a window manager put a window into
// mapped there, prints one line on standard output:
//   <wall clock in ns> pid=<_NET_WM_PID> type=<_NET_WM_WINDOW_TYPE's last word> name=<WM_NAME>
// Prints "ready" first; runs until killed.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace {

int ignoreError(Display*, XErrorEvent*) { return 0; }

long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

long cardinal(Display* dpy, Window w, const char* property) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long value = 0;
    if (XGetWindowProperty(dpy, w, XInternAtom(dpy, property, False), 0, 1, False, AnyPropertyType, &actual, &format,
                           &count, &after, &data) == Success &&
        data && count == 1 && format == 32)
        value = *reinterpret_cast<long*>(data);
    if (data) XFree(data);
    return value;
}

// The last word of the window's first standard type (a frameless window's
// list begins with a type of one desktop's own).
std::string windowType(Display* dpy, Window w) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string type = "none";
    if (XGetWindowProperty(dpy, w, XInternAtom(dpy, "_NET_WM_WINDOW_TYPE", False), 0, 8, False, XA_ATOM, &actual,
                           &format, &count, &after, &data) == Success &&
        data && format == 32) {
        for (unsigned long i = 0; i < count && type == "none"; ++i) {
            char* name = XGetAtomName(dpy, reinterpret_cast<Atom*>(data)[i]);
            const std::string text = name ? name : "";
            if (name) XFree(name);
            const std::string prefix = "_NET_WM_WINDOW_TYPE_";
            if (text.rfind(prefix, 0) == 0) type = text.substr(prefix.size());
        }
    }
    if (data) XFree(data);
    return type;
}

std::string windowName(Display* dpy, Window w) {
    char* name = nullptr;
    std::string text;
    if (XFetchName(dpy, w, &name) && name) text = name;
    if (name) XFree(name);
    for (char& c : text)
        if (c == ' ') c = '_';
    return text;
}

}  // namespace

int main() {
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) return 1;
    XSetErrorHandler(ignoreError);
    const Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);
    std::printf("ready\n");
    std::fflush(stdout);
    std::map<Window, Window> clientOf;  // frame -> the window put into it
    for (;;) {
        XEvent e;
        XNextEvent(dpy, &e);
        const long long at = nowNs();
        if (e.type == ReparentNotify && e.xreparent.event == root) {
            clientOf[e.xreparent.parent] = e.xreparent.window;
        } else if (e.type == MapNotify && e.xmap.event == root) {
            const auto framed = clientOf.find(e.xmap.window);
            const Window client = framed == clientOf.end() ? e.xmap.window : framed->second;
            const long pid = cardinal(dpy, client, "_NET_WM_PID");
            if (pid == 0) continue;  // not a program's window (the window manager's own)
            std::printf("%lld pid=%ld type=%s name=%s\n", at, pid, windowType(dpy, client).c_str(),
                        windowName(dpy, client).c_str());
            std::fflush(stdout);
        } else if (e.type == DestroyNotify && e.xdestroywindow.event == root) {
            clientOf.erase(e.xdestroywindow.window);
        }
    }
}
