// Not a test: a desktop launcher's side of start-up notification, for the
// real-window tests, on the display that DISPLAY names.
//   startup_notify time           prints the X server's time now (what a
//                                 launcher puts after "_TIME" in a start-up id)
//   startup_notify send MESSAGE   broadcasts a start-up message, as a launcher
//                                 announces a launch ("new: ID=... NAME=...")
//   startup_notify watch          prints "ready", then every start-up message
//                                 broadcast on the display, a line each, after
//                                 the sender's window (a number), until it is
//                                 ended
//   startup_notify sync           returns once the window manager has handled
//                                 every request sent to it before (it answers
//                                 a request for a new window's frame extents)
// It speaks to the X server directly, not through the program's code, so
// that it checks what the program sends.
#include <xcb/xcb.h>

#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// An unmapped window of this client's, hearing its own property changes.
xcb_window_t ownWindow(xcb_connection_t* c, xcb_screen_t* screen) {
    const xcb_window_t w = xcb_generate_id(c);
    const uint32_t values[] = {1, XCB_EVENT_MASK_PROPERTY_CHANGE};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, -100, -100, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    return w;
}

// The server stamps a property change with its time.
int printTime(xcb_connection_t* c, xcb_screen_t* screen) {
    const xcb_window_t w = ownWindow(c, screen);
    xcb_change_property(c, XCB_PROP_MODE_APPEND, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(c);
    while (std::unique_ptr<xcb_generic_event_t, FreeReply> event{xcb_wait_for_event(c)}) {
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) continue;
        std::printf("%u\n", reinterpret_cast<xcb_property_notify_event_t*>(event.get())->time);
        return 0;
    }
    std::fprintf(stderr, "startup_notify: the X server went away\n");
    return 1;
}

// A message goes in pieces of 20 bytes, its closing NUL included, the first
// of one type and the rest of another, all stamped with the sender's window.
int send(xcb_connection_t* c, xcb_screen_t* screen, const std::string& message) {
    const xcb_atom_t begin = atom(c, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = atom(c, "_NET_STARTUP_INFO");
    const xcb_window_t w = ownWindow(c, screen);
    const std::string text = message + '\0';
    for (size_t sent = 0; sent < text.size(); sent += 20) {
        xcb_client_message_event_t piece{};
        piece.response_type = XCB_CLIENT_MESSAGE;
        piece.format = 8;
        piece.window = w;
        piece.type = sent == 0 ? begin : more;
        text.copy(reinterpret_cast<char*>(piece.data.data8), 20, sent);
        xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&piece));
    }
    xcb_destroy_window(c, w);
    xcb_flush(c);
    return 0;
}

// The window manager handles its requests in the order they came: once it
// has answered this one, it has handled all sent before.
int syncWithWindowManager(xcb_connection_t* c, xcb_screen_t* screen) {
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    const xcb_window_t w = xcb_generate_id(c);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, -100, -100, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    xcb_client_message_event_t ask{};
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = w;
    ask.type = request;
    xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ask));
    xcb_flush(c);
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    for (;;) {
        while (std::unique_ptr<xcb_generic_event_t, FreeReply> event{xcb_poll_for_event(c)}) {
            if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) continue;
            if (reinterpret_cast<xcb_property_notify_event_t*>(event.get())->atom == extents) return 0;
        }
        if (xcb_connection_has_error(c)) break;
        if (::poll(&fd, 1, 10000) <= 0) {
            std::fprintf(stderr, "startup_notify: the window manager did not answer in 10 s\n");
            return 1;
        }
    }
    std::fprintf(stderr, "startup_notify: the X server went away\n");
    return 1;
}

int watch(xcb_connection_t* c, xcb_screen_t* screen) {
    const xcb_atom_t begin = atom(c, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = atom(c, "_NET_STARTUP_INFO");
    // Others may listen on the root window too: this adds to what they hear.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    // Listening once the server has answered.
    Reply<xcb_get_input_focus_reply_t>(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    std::printf("ready\n");
    std::fflush(stdout);
    std::map<xcb_window_t, std::string> partial;
    while (std::unique_ptr<xcb_generic_event_t, FreeReply> event{xcb_wait_for_event(c)}) {
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) continue;
        const auto* piece = reinterpret_cast<xcb_client_message_event_t*>(event.get());
        if (piece->format != 8 || (piece->type != begin && piece->type != more)) continue;
        std::string& text = partial[piece->window];
        if (piece->type == begin) text.clear();
        const char* bytes = reinterpret_cast<const char*>(piece->data.data8);
        const size_t length = strnlen(bytes, 20);
        text.append(bytes, length);
        if (length == 20) continue;
        std::printf("%u %s\n", piece->window, text.c_str());
        std::fflush(stdout);
        partial.erase(piece->window);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command != "time" && command != "watch" && command != "sync" && !(command == "send" && argc == 3)) {
        std::fprintf(stderr, "usage: startup_notify time | send MESSAGE | watch | sync\n");
        return 2;
    }
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "startup_notify: cannot reach the X server\n");
        xcb_disconnect(c);
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
    int status = 1;
    if (command == "time") status = printTime(c, screens.data);
    if (command == "send") status = send(c, screens.data, argv[2]);
    if (command == "watch") status = watch(c, screens.data);
    if (command == "sync") status = syncWithWindowManager(c, screens.data);
    xcb_disconnect(c);
    return status;
}
