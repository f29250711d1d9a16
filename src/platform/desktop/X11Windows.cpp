#include "X11Windows.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <xcb/xcb.h>

namespace X11Windows {
namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_connection_t* connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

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
    if (!reply || reply->type == XCB_ATOM_NONE) return nullptr;
    return reply;
}

// The first 32-bit value of a window's property (a number, a window or an
// atom), or nothing.
std::optional<uint32_t> cardinal(xcb_connection_t* c, xcb_window_t w, const char* name, xcb_atom_t type) {
    const auto reply = property(c, w, name, type);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) return std::nullopt;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
}

// A widget's native window, only where it already exists: creating it here
// would create it out of turn.
xcb_window_t nativeOf(const QWidget* window) {
    if (!window || !window->isWindow() || !window->windowHandle()) return XCB_WINDOW_NONE;
    return static_cast<xcb_window_t>(window->winId());
}

// Sends an event to the root window, where the window manager takes requests.
// Events go as 32 bytes, whatever their own size.
template <typename Event>
void tellWindowManager(xcb_connection_t* c, const Event* event) {
    static_assert(sizeof(Event) <= 32);
    char sent[32] = {};
    std::memcpy(sent, event, sizeof(Event));
    xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY, sent);
    xcb_flush(c);
}

}  // namespace

bool Available() { return connection() != nullptr; }

QString WindowManagerName() {
    xcb_connection_t* c = connection();
    if (!c) return {};
    const auto wm = cardinal(c, rootOf(c), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    if (!wm) return {};
    const auto name = property(c, *wm, "_NET_WM_NAME", atom(c, "UTF8_STRING"));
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
    if (const auto asked = property(c, id, "_MOTIF_WM_HINTS", hints);
        asked && asked->format == 32 && xcb_get_property_value_length(asked.get()) >= 12)
        std::memcpy(value, xcb_get_property_value(asked.get()), 12);
    value[0] |= kFunctions;
    value[1] = kFuncMove | kFuncClose;
    if (value[0] & kDecorations) value[2] &= ~(kDecorResize | kDecorMinimise | kDecorMaximise);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, hints, hints, 32, 5, value);
    xcb_flush(c);
}

std::optional<QPoint> ClientPosition(QWidget* window) {
    xcb_connection_t* c = connection();
    const xcb_window_t id = nativeOf(window);
    if (!c || id == XCB_WINDOW_NONE) return std::nullopt;
    Reply<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, rootOf(c), 0, 0), nullptr));
    if (!at) return std::nullopt;
    return QPoint(at->dst_x, at->dst_y);
}

std::optional<QRect> FrameGeometry(QWidget* window) {
    xcb_connection_t* c = connection();
    const xcb_window_t id = nativeOf(window);
    if (!c || id == XCB_WINDOW_NONE) return std::nullopt;
    const auto corner = ClientPosition(window);
    Reply<xcb_get_geometry_reply_t> size(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    if (!corner || !size) return std::nullopt;
    QRect outer(*corner, QSize(size->width, size->height));
    // The frame's widths (left, right, top, bottom), where the window manager framed it.
    if (const auto frame = property(c, id, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
        frame && xcb_get_property_value_length(frame.get()) >= 16) {
        const auto* extents = static_cast<const uint32_t*>(xcb_get_property_value(frame.get()));
        outer.adjust(-static_cast<int>(extents[0]), -static_cast<int>(extents[2]), static_cast<int>(extents[1]),
                     static_cast<int>(extents[3]));
    }
    return outer;
}

std::optional<QPoint> FramePosition(QWidget* window) {
    if (const auto outer = FrameGeometry(window)) return outer->topLeft();
    return std::nullopt;
}

std::optional<QPoint> PointerPosition() {
    xcb_connection_t* c = connection();
    if (!c) return std::nullopt;
    Reply<xcb_query_pointer_reply_t> at(xcb_query_pointer_reply(c, xcb_query_pointer(c, rootOf(c)), nullptr));
    if (!at || !at->same_screen) return std::nullopt;
    return QPoint(at->root_x, at->root_y);
}

bool MoveFrame(QWidget* window, QPoint corner) {
    xcb_connection_t* c = connection();
    const xcb_window_t id = nativeOf(window);
    if (!c || id == XCB_WINDOW_NONE) return false;
    // The frame's corner, as the toolkit asks for a top-level's place.
    const int32_t at[] = {corner.x(), corner.y()};
    xcb_configure_window(c, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, at);
    xcb_flush(c);
    return true;
}

bool EmbeddedAndViewable(QWidget* window) {
    xcb_connection_t* c = connection();
    const xcb_window_t id = nativeOf(window);
    if (!c || id == XCB_WINDOW_NONE) return false;
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr));
    if (!tree || tree->parent == tree->root) return false;
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool Embedded(QWidget* window) {
    xcb_connection_t* c = connection();
    const xcb_window_t id = nativeOf(window);
    if (!c || id == XCB_WINDOW_NONE) return false;
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr));
    return tree && tree->parent != tree->root;
}

bool HasInputFocus() {
    xcb_connection_t* c = connection();
    if (!c) return false;
    Reply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    if (!focus || focus->focus == XCB_WINDOW_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT) return false;
    // Every window the program makes carries its connection's id base.
    const xcb_setup_t* setup = xcb_get_setup(c);
    return (focus->focus & ~setup->resource_id_mask) == setup->resource_id_base;
}

bool Iconic(QWidget* window) {
    xcb_connection_t* c = connection();
    const xcb_window_t id = nativeOf(window);
    if (!c || id == XCB_WINDOW_NONE) return false;
    const xcb_atom_t wmState = atom(c, "WM_STATE");
    return wmState != XCB_ATOM_NONE && cardinal(c, id, "WM_STATE", wmState) == 3u;  // IconicState
}

void Minimise(QWidget* window) {
    xcb_connection_t* c = connection();
    const xcb_window_t id = nativeOf(window);
    const xcb_atom_t change = c ? atom(c, "WM_CHANGE_STATE") : xcb_atom_t{XCB_ATOM_NONE};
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
    unmap.event = rootOf(c);
    unmap.window = id;
    unmap.from_configure = 0;
    tellWindowManager(c, &unmap);
}

void Map(QWidget* window) {
    xcb_connection_t* c = connection();
    const xcb_window_t id = nativeOf(window);
    if (!c || id == XCB_WINDOW_NONE) return;
    xcb_map_window(c, id);
    xcb_flush(c);
}

}  // namespace X11Windows

namespace X11Windows {
namespace {

// Whether the running window manager says it takes a request of this name
// (_NET_SUPPORTED).
bool supported(xcb_connection_t* c, const char* name) {
    const xcb_atom_t wanted = atom(c, name);
    const auto list = property(c, rootOf(c), "_NET_SUPPORTED", XCB_ATOM_ATOM);
    if (wanted == XCB_ATOM_NONE || !list) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(list.get()));
    const int count = xcb_get_property_value_length(list.get()) / 4;
    return std::find(atoms, atoms + count, wanted) != atoms + count;
}

// The window that carries a window's user time: the one it names for that
// (the toolkit makes one, so that its window's own properties change less
// often), else the window itself.
xcb_window_t userTimeWindow(xcb_connection_t* c, xcb_window_t w) {
    return cardinal(c, w, "_NET_WM_USER_TIME_WINDOW", XCB_ATOM_WINDOW).value_or(w);
}

}  // namespace

std::optional<uint32_t> LaunchTime(const QByteArray& startupId) {
    const qsizetype at = startupId.lastIndexOf("_TIME");
    if (at < 0) return std::nullopt;
    const QByteArray digits = startupId.mid(at + 5);
    // Digits to the end, a time the server could have given (0 means none).
    if (digits.isEmpty() || digits.size() > 10 ||
        !std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return std::nullopt;
    const qulonglong time = digits.toULongLong();
    if (time == 0 || time > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    return static_cast<uint32_t>(time);
}

bool ActivateForLaunch(QWidget* window, const QByteArray& startupId) {
    xcb_connection_t* c = connection();
    const xcb_window_t id = nativeOf(window);
    if (!c || id == XCB_WINDOW_NONE) return false;
    // The launch this window answers: a window manager that follows
    // launches finds its own record of it.
    const xcb_atom_t startupProperty = atom(c, "_NET_STARTUP_ID");
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
    if (!startupId.isEmpty() && startupProperty != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE)
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, startupProperty, utf8, 8,
                            static_cast<uint32_t>(startupId.size()), startupId.constData());
    xcb_flush(c);
    const xcb_atom_t userTime = atom(c, "_NET_WM_USER_TIME");
    const xcb_atom_t activeWindow = atom(c, "_NET_ACTIVE_WINDOW");
    if (userTime == XCB_ATOM_NONE || activeWindow == XCB_ATOM_NONE || !supported(c, "_NET_ACTIVE_WINDOW"))
        return false;
    const xcb_window_t timeWindow = userTimeWindow(c, id);
    std::optional<uint32_t> time = LaunchTime(startupId);
    if (time) {
        // The user's click is the latest thing the user did for this window.
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, timeWindow, userTime, XCB_ATOM_CARDINAL, 32, 1, &*time);
    } else {
        // No user's action comes with the launch (started from a terminal or
        // a script): the window asks as of the latest one it had itself. The
        // toolkit's own activation would give the time of the last event it
        // received, maybe one the window manager sent after what the user did
        // elsewhere since, and the window would take the focus from it.
        time = cardinal(c, timeWindow, "_NET_WM_USER_TIME", XCB_ATOM_CARDINAL);
        // None declared: the user never used it, so it has no claim to the
        // focus; the window manager keeps it where the user last was.
        if (!time || *time == 0) return true;
    }
    xcb_client_message_event_t activate{};
    activate.response_type = XCB_CLIENT_MESSAGE;
    activate.format = 32;
    activate.window = id;
    activate.type = activeWindow;
    activate.data.data32[0] = 1;  // asked by an application, not a pager
    activate.data.data32[1] = *time;
    activate.data.data32[2] = XCB_WINDOW_NONE;
    tellWindowManager(c, &activate);
    return true;
}

void EndLaunch(const QByteArray& startupId, QWidget* from) {
    xcb_connection_t* c = connection();
    if (!c || startupId.isEmpty() || startupId.contains('\0')) return;
    const xcb_atom_t first = atom(c, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t next = atom(c, "_NET_STARTUP_INFO");
    if (first == XCB_ATOM_NONE || next == XCB_ATOM_NONE) return;
    // Blanks, quotes and backslashes in a value are escaped; the text goes
    // with its closing NUL.
    QByteArray message = "remove: ID=";
    for (const char ch : startupId) {
        if (ch == ' ' || ch == '"' || ch == '\\') message += '\\';
        message += ch;
    }
    message += '\0';
    const xcb_window_t root = rootOf(c);
    const xcb_window_t sender = nativeOf(from);
    // In pieces of 20 bytes, the first of its own type, each stamped with the
    // sender's window so that a listener can join them; whoever listens on
    // the root window hears them.
    for (qsizetype sent = 0; sent < message.size(); sent += 20) {
        xcb_client_message_event_t piece{};
        piece.response_type = XCB_CLIENT_MESSAGE;
        piece.format = 8;
        piece.window = sender != XCB_WINDOW_NONE ? sender : root;
        piece.type = sent == 0 ? first : next;
        std::memcpy(piece.data.data8, message.constData() + sent, std::min<qsizetype>(20, message.size() - sent));
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&piece));
    }
    xcb_flush(c);
}

}  // namespace X11Windows
