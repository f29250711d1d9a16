// A stand-in window manager for the splash test (splash.sh): it maps every
// window that asks to be shown, and keeps what the program's splash window
// held on the screen until the moment it went. The splash is put into a
// frame of this program's with the server grabbed, so nothing the program
// does can come before or between: the frame draws no background of its own
// and has a picture of its own (redirected), so when the splash goes
// (unmapped or destroyed) the frame still holds the splash's last pixels,
// whatever other windows cover that place. They are judged then: the
// splash's background and fretboard colours, and its lines of light text
// above the fretboard (the name, the version and the line under them).
// Prints "ready" once it manages the screen, then one line on the splash.
// Exit status: 0 the splash was drawn, 1 it went undrawn, 2 no splash went
// within the seconds given, or the display cannot be managed.
// Usage: splash-watch <seconds>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>
#include <sys/select.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

bool failed = false;
int noteError(Display*, XErrorEvent*) {
    failed = true;
    return 0;
}

bool isSplash(Display* dpy, Window w) {
    const Atom type = XInternAtom(dpy, "_NET_WM_WINDOW_TYPE", False);
    const Atom splash = XInternAtom(dpy, "_NET_WM_WINDOW_TYPE_SPLASH", False);
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, w, type, 0, 16, False, XA_ATOM, &actual, &format, &count, &after, &data) != Success)
        return false;
    bool found = false;
    if (data && format == 32)
        for (unsigned long i = 0; i < count; ++i) found = found || reinterpret_cast<Atom*>(data)[i] == splash;
    if (data) XFree(data);
    return found;
}

struct Rgb {
    int r, g, b;
};
Rgb rgbAt(XImage* image, int x, int y) {
    const unsigned long p = XGetPixel(image, x, y);
    return {int((p & image->red_mask) >> 16), int((p & image->green_mask) >> 8), int(p & image->blue_mask)};
}

// Judges the splash's last pixels; prints what it saw.
int judge(XImage* image) {
    const int w = image->width, h = image->height;
    long background = 0, board = 0;
    int boardTop = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb c = rgbAt(image, x, y);
            if (c.r == 24 && c.g == 28 && c.b == 36) ++background;
            if (c.r == 92 && c.g == 58 && c.b == 34) {
                ++board;
                if (y < boardTop) boardTop = y;
            }
        }
    // Rows of light pixels above the fretboard, grouped into lines of text.
    std::vector<std::pair<int, int>> lines;
    for (int y = 0; y < boardTop; ++y) {
        int light = 0;
        for (int x = 0; x < w; ++x) {
            const Rgb c = rgbAt(image, x, y);
            if (c.r >= 160 && c.g >= 160 && c.b >= 160) ++light;
        }
        if (light == 0) continue;
        if (!lines.empty() && lines.back().second >= y - 2)
            lines.back().second = y;
        else
            lines.push_back({y, y});
    }
    const long all = long(w) * h;
    std::string text;
    for (const auto& [from, to] : lines) text += (text.empty() ? "" : ", ") + std::to_string(from) + "-" + std::to_string(to);
    std::printf("the splash (%dx%d) when it went: background %ld%%, fretboard %ld%%, lines of text at y %s\n", w, h,
                100 * background / all, 100 * board / all, text.empty() ? "none" : text.c_str());
    return 100 * background / all >= 40 && 100 * board / all >= 5 && lines.size() >= 3 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 30;
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::printf("splash-watch: no display\n");
        return 2;
    }
    int event = 0, error = 0;
    if (!XCompositeQueryExtension(dpy, &event, &error)) {
        std::printf("splash-watch: the X server has no Composite extension\n");
        return 2;
    }
    XSetErrorHandler(noteError);
    const Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(dpy, False);
    if (failed) {
        std::printf("splash-watch: another window manager runs\n");
        return 2;
    }
    std::printf("ready\n");
    std::fflush(stdout);

    Window splash = None;
    Window frame = None;
    int width = 0, height = 0;
    const time_t end = time(nullptr) + seconds;
    while (time(nullptr) < end) {
        if (!XPending(dpy)) {
            fd_set fds;
            FD_ZERO(&fds);
            FD_SET(ConnectionNumber(dpy), &fds);
            timeval wait{0, 100000};
            select(ConnectionNumber(dpy) + 1, &fds, nullptr, nullptr, &wait);
            continue;
        }
        XEvent e;
        XNextEvent(dpy, &e);
        if (e.type == MapRequest) {
            const Window w = e.xmaprequest.window;
            if (splash == None && isSplash(dpy, w)) {
                XWindowAttributes a;
                XGrabServer(dpy);
                XGetWindowAttributes(dpy, w, &a);
                XSetWindowAttributes frameAttributes{};
                frameAttributes.background_pixmap = None;
                frameAttributes.override_redirect = True;
                frame = XCreateWindow(dpy, root, a.x, a.y, static_cast<unsigned>(a.width),
                                      static_cast<unsigned>(a.height), 0, CopyFromParent, InputOutput,
                                      CopyFromParent, CWBackPixmap | CWOverrideRedirect, &frameAttributes);
                XCompositeRedirectWindow(dpy, frame, CompositeRedirectAutomatic);
                XSelectInput(dpy, w, StructureNotifyMask);
                XReparentWindow(dpy, w, frame, 0, 0);
                XMapWindow(dpy, w);
                XMapWindow(dpy, frame);
                XUngrabServer(dpy);
                XSync(dpy, False);
                splash = w;
                width = a.width;
                height = a.height;
            } else {
                XMapWindow(dpy, w);
            }
        } else if (e.type == ConfigureRequest) {
            const XConfigureRequestEvent& r = e.xconfigurerequest;
            XWindowChanges c{r.x, r.y, r.width, r.height, r.border_width, r.above, r.detail};
            XConfigureWindow(dpy, r.window, static_cast<unsigned>(r.value_mask), &c);
        } else if ((e.type == UnmapNotify && e.xunmap.window == splash) ||
                   (e.type == DestroyNotify && e.xdestroywindow.window == splash && splash != None)) {
            failed = false;
            XImage* image = XGetImage(dpy, frame, 0, 0, static_cast<unsigned>(width),
                                      static_cast<unsigned>(height), AllPlanes, ZPixmap);
            XSync(dpy, False);
            if (!image || failed) {
                std::printf("splash-watch: the splash's frame could not be read\n");
                return 2;
            }
            const int status = judge(image);
            XDestroyImage(image);
            XCloseDisplay(dpy);
            return status;
        }
    }
    std::printf("splash-watch: %s within %d s\n", splash == None ? "no splash was shown" : "the splash did not go",
                seconds);
    return 2;
}
