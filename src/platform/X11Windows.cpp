/*
 * Reaches the X server over the toolkit's own xcb connection to tell the window manager what a
 * window is and which functions it offers, to read and move a window's frame, and to minimise,
 * withdraw and map windows. Each public function first takes the connection, which is null off
 * X11, and the widget's native window, which counts only if it already exists. When either is
 * missing, the function does nothing or returns an empty or false result. Atoms are interned
 * afresh on each call, replies are freed through Reply, and each request is flushed at once so it
 * reaches the server before the toolkit acts again.
 */
#include "X11Windows.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include <xcb/xcb.h>

namespace X11Windows {
namespace {

// xcb hands each reply over as malloc'd memory for the caller to free; Reply owns one, so every
// early return frees it.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// Null without a GUI application or off the X11 platform, which makes Available false and every
// call below a no-op.
xcb_connection_t* connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// only_if_exists is 0, so the server creates an unknown name; NONE comes back only when the
// request fails. Each call waits one round trip.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The root of the first screen the setup lists.
xcb_window_t rootOf(xcb_connection_t* c) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    return screens.rem ? screens.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

// The value of a window's property, or nothing.
Reply<xcb_get_property_reply_t> property(xcb_connection_t* c, xcb_window_t w, const char* name, xcb_atom_t type) {
    const xcb_atom_t prop = atom(c, name);
    if (prop == XCB_ATOM_NONE) return nullptr;
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, prop, type, 0, 1024), nullptr));
    // A reply of type NONE means the window lacks the property. The request reads at most 1024
    // 32-bit units and leaves the property in place.
    if (!reply || reply->type == XCB_ATOM_NONE) return nullptr;
    return reply;
}

// A widget's native window, only where it already exists: creating it here
// would create it out of turn.
xcb_window_t nativeOf(const QWidget* window) {
    // Without a window handle, winId would create the native window.
    if (!window || !window->isWindow() || !window->windowHandle()) return XCB_WINDOW_NONE;
    return static_cast<xcb_window_t>(window->winId());
}

// Sends an event to the root window, where the window manager takes requests.
// Events go as 32 bytes, whatever their own size.
template <typename Event>
void tellWindowManager(xcb_connection_t* c, const Event* event) {
    // Both events sent here, the client message and the unmap notify, are 32 bytes, so the copy
    // fills the buffer.
    static_assert(sizeof(Event) <= 32);
    char sent[32] = {};
    std::memcpy(sent, event, sizeof(Event));
    // Substructure redirect and notify reach a window manager listening on the root, as
    // window-manager requests need.
    xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY, sent);
    xcb_flush(c);
}

}  // namespace

bool Available() { return connection() != nullptr; }

QString WindowManagerName() {
    xcb_connection_t* c = connection();
    if (!c) return {};
    // This property holds the window manager's check window, and its name lies on that window;
    // without a running window manager the result is "".
    const auto check = property(c, rootOf(c), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    // Under 4 bytes holds no window id.
    if (!check || xcb_get_property_value_length(check.get()) < 4) return {};
    const xcb_window_t wm = *static_cast<const xcb_window_t*>(xcb_get_property_value(check.get()));
    const auto name = property(c, wm, "_NET_WM_NAME", atom(c, "UTF8_STRING"));
    if (!name) return {};
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(name.get())),
                             xcb_get_property_value_length(name.get()));
}

void SetWindowKinds(QWidget* window, std::initializer_list<const char*> kinds) {
    xcb_connection_t* c = connection();
    const xcb_window_t id = nativeOf(window);
    if (!c || id == XCB_WINDOW_NONE) return;
    std::vector<xcb_atom_t> atoms;
    for (const char* kind : kinds) {
        // For example "DIALOG" becomes _NET_WM_WINDOW_TYPE_DIALOG; one kind that cannot be
        // interned drops the whole change.
        const xcb_atom_t a = atom(c, (std::string("_NET_WM_WINDOW_TYPE_") + kind).c_str());
        if (a == XCB_ATOM_NONE) return;
        atoms.push_back(a);
    }
    const xcb_atom_t prop = atom(c, "_NET_WM_WINDOW_TYPE");
    if (prop == XCB_ATOM_NONE) return;
    // The toolkit keeps a kind set here when it updates the window's flags later.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, prop, XCB_ATOM_ATOM, 32, static_cast<uint32_t>(atoms.size()),
                        atoms.data());
    xcb_flush(c);
}

void OfferMoveAndCloseOnly(QWidget* window) {
    xcb_connection_t* c = connection();
    const xcb_window_t id = nativeOf(window);
    if (!c || id == XCB_WINDOW_NONE) return;
    // flags, functions, decorations, input mode, status.
    enum : uint32_t { kFunctions = 1, kDecorations = 2 };
    enum : uint32_t { kFuncMove = 4, kFuncClose = 32 };
    enum : uint32_t { kDecorResize = 4, kDecorMinimise = 32, kDecorMaximise = 64 };
    const xcb_atom_t hints = atom(c, "_MOTIF_WM_HINTS");
    if (hints == XCB_ATOM_NONE) return;
    uint32_t value[5] = {};
    // Keeps the first three words already set, so decorations asked for elsewhere survive.
    if (const auto asked = property(c, id, "_MOTIF_WM_HINTS", hints);
        asked && asked->format == 32 && xcb_get_property_value_length(asked.get()) >= 12)
        std::memcpy(value, xcb_get_property_value(asked.get()), 12);
    value[0] |= kFunctions;
    // Replaces any functions with move and close only, 4 | 32 = 36.
    value[1] = kFuncMove | kFuncClose;
    // Decorations are trimmed only where they are given; otherwise the window manager keeps its
    // own.
    if (value[0] & kDecorations) value[2] &= ~(kDecorResize | kDecorMinimise | kDecorMaximise);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, hints, hints, 32, 5, value);
    xcb_flush(c);
}

std::optional<QPoint> FramePosition(QWidget* window) {
    xcb_connection_t* c = connection();
    const xcb_window_t id = nativeOf(window);
    if (!c || id == XCB_WINDOW_NONE) return std::nullopt;
    Reply<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, rootOf(c), 0, 0), nullptr));
    if (!at) return std::nullopt;
    QPoint corner(at->dst_x, at->dst_y);
    // The frame's left and top widths, where the window manager framed it.
    if (const auto frame = property(c, id, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
        frame && xcb_get_property_value_length(frame.get()) >= 16) {
        const auto* extents = static_cast<const uint32_t*>(xcb_get_property_value(frame.get()));
        // The extents are left, right, top and bottom. With the client area at (105,130), left 5
        // and top 30, the frame's corner is (100,100).
        corner -= QPoint(static_cast<int>(extents[0]), static_cast<int>(extents[2]));
    }
    return corner;
}

bool MoveFrame(QWidget* window, QPoint corner) {
    xcb_connection_t* c = connection();
    const xcb_window_t id = nativeOf(window);
    if (!c || id == XCB_WINDOW_NONE) return false;
    // The frame's corner, as the toolkit asks for a top-level's place.
    const int32_t at[] = {corner.x(), corner.y()};
    xcb_configure_window(c, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, at);
    xcb_flush(c);
    // True once the request is sent, not once the window has moved.
    return true;
}

bool EmbeddedAndViewable(QWidget* window) {
    xcb_connection_t* c = connection();
    const xcb_window_t id = nativeOf(window);
    if (!c || id == XCB_WINDOW_NONE) return false;
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr));
    // A parent other than the root means the window has been reparented into a frame or another
    // window.
    if (!tree || tree->parent == tree->root) return false;
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool HasInputFocus() {
    xcb_connection_t* c = connection();
    if (!c) return false;
    Reply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    // None and PointerRoot name no particular window.
    if (!focus || focus->focus == XCB_WINDOW_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT) return false;
    // Every window the program makes carries its connection's id base.
    const xcb_setup_t* setup = xcb_get_setup(c);
    // With mask 0x1FFFFF and base 0x4200000, a focus window 0x4200012 loses its low bits to
    // 0x4200000 and so is this client's.
    return (focus->focus & ~setup->resource_id_mask) == setup->resource_id_base;
}

void Minimise(QWidget* window) {
    xcb_connection_t* c = connection();
    const xcb_window_t id = nativeOf(window);
    const xcb_atom_t change = c ? atom(c, "WM_CHANGE_STATE") : xcb_atom_t{XCB_ATOM_NONE};
    // Falls back to the toolkit's own state change when there is no connection, no native window,
    // no atom, no named window manager, or when the window is hidden.
    if (!c || id == XCB_WINDOW_NONE || change == XCB_ATOM_NONE || WindowManagerName().isEmpty() ||
        !window->isVisible()) {
        if (window) window->setWindowState(window->windowState() | Qt::WindowMinimized);
        return;
    }
    xcb_client_message_event_t iconic{};
    iconic.response_type = XCB_CLIENT_MESSAGE;
    iconic.format = 32;
    iconic.window = id;
    iconic.type = change;
    iconic.data.data32[0] = 3;  // IconicState
    tellWindowManager(c, &iconic);
}

void Withdraw(QWidget* window) {
    xcb_connection_t* c = connection();
    const xcb_window_t id = nativeOf(window);
    if (!c || id == XCB_WINDOW_NONE) return;
    xcb_unmap_window(c, id);
    // The window manager withdraws a window on this synthetic unmap, also
    // where it had iconified (and so already unmapped) the window.
    xcb_unmap_notify_event_t unmap{};
    unmap.response_type = XCB_UNMAP_NOTIFY;
    // The event is addressed to the root, where the window manager listens for substructure.
    unmap.event = rootOf(c);
    unmap.window = id;
    unmap.from_configure = 0;
    tellWindowManager(c, &unmap);
}

void Map(QWidget* window) {
    xcb_connection_t* c = connection();
    const xcb_window_t id = nativeOf(window);
    if (!c || id == XCB_WINDOW_NONE) return;
    // Mapping a withdrawn window asks the window manager to manage it again.
    xcb_map_window(c, id);
    xcb_flush(c);
}

}  // namespace X11Windows
