#pragma once
// What the program asks of the X11 window system directly, through the
// toolkit's own connection, where the toolkit has no word for it. Each call
// does nothing (or answers "unknown") off X11 and for a window whose native
// window does not exist yet.

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <optional>

class QWidget;

namespace X11Windows {

// Whether the program runs on X11 at all.
bool Available();

// The running window manager's name as it announces it ("Openbox",
// "Metacity", "Xfwm4"); "" when none runs or it gives no name.
QString WindowManagerName();

// Sets the kinds the window announces (_NET_WM_WINDOW_TYPE), most wanted
// first, by their short names ("TOOLBAR", "UTILITY", "DIALOG").
void SetWindowKinds(QWidget* window, std::initializer_list<const char*> kinds);

// Tells the window manager that the window may be moved and closed, and
// neither resized, minimised nor maximised (its Motif hints; the toolkit
// always offers resizing there). Its frame, or the lack of one, stays as the
// toolkit asked. Call it again after the window's flags change.
void OfferMoveAndCloseOnly(QWidget* window);

// Where the window's frame (the window itself, for one without a frame) has
// its top left corner on the screen now, as the window system has it: the
// toolkit may still believe a place the window manager did not grant. These
// places are the window system's, in its (device) pixels: on a scaled screen
// the toolkit's are scaled, and rounded.
std::optional<QPoint> FramePosition(QWidget* window);
// The same with the frame's size: the window's place and size with its frame.
std::optional<QRect> FrameGeometry(QWidget* window);
// Where the window's own area (inside the frame) has its top left corner.
std::optional<QPoint> ClientPosition(QWidget* window);
// Where the pointer is on the screen now.
std::optional<QPoint> PointerPosition();

// Asks for the window's frame to go to `corner` on the screen, leaving the
// toolkit to learn where it went from the window manager's answer: a place
// the window manager does not grant (at the screen's edge) is then never
// taken for the window's. False off X11 or before the native window exists.
bool MoveFrame(QWidget* window, QPoint corner);

// Whether the window is shown inside another program's window (a tray's),
// mapped there and viewable.
bool EmbeddedAndViewable(QWidget* window);
// Whether the window is inside another program's window at all: a tray that
// goes leaves the windows it held on the screen's root.
bool Embedded(QWidget* window);

// Whether the keyboard focus is in one of the program's windows now, as the
// X server has it (the toolkit learns of it only later); false off X11.
bool HasInputFocus();

// Whether the window manager has minimised the window (its WM_STATE is
// Iconic) as the X server has it now: the toolkit learns of it only later.
bool Iconic(QWidget* window);

// Asks the window manager to minimise the window, as a task bar does; where
// none runs (or off X11) the toolkit minimises it. Minimised by the toolkit,
// the window keeps asking to start minimised (WM_HINTS), also when it is
// hidden and shown again.
void Minimise(QWidget* window);

// Takes a shown window off the screen without the toolkit knowing (a modal
// box hidden through the toolkit would end its modal run), and puts it back.
void Withdraw(QWidget* window);
void Map(QWidget* window);

}  // namespace X11Windows

// --- Start-up ids: what a desktop launcher hands a program it starts
// (DESKTOP_STARTUP_ID), and what a running copy does with one handed on.
namespace X11Windows {

// The time of the user's action that a start-up id carries (the X server's
// time after its last "_TIME"), or nothing.
std::optional<uint32_t> LaunchTime(const QByteArray& startupId);

// Brings a shown window to the front for a launch: marks it with the start-up
// id and, where the id carries the time of the user's click, makes that its
// latest user time and asks the window manager to activate it as of then, so
// that a window manager which keeps programs from taking the focus lets it
// come before what the user had active. With no such time (no id, from a
// terminal), it asks as of the window's own latest user time, and such a
// window manager only marks it as asking for attention when the user has
// done anything elsewhere since. False where it could not ask (off X11, or a
// window manager that takes no such requests): the caller activates the
// window its own way.
bool ActivateForLaunch(QWidget* window, const QByteArray& startupId);

// Tells the launcher that the launch of `startupId` is complete, so that its
// busy cursor ends ("remove"), sent from `from` (the screen's root window
// when null). Nothing off X11 or for an empty id.
void EndLaunch(const QByteArray& startupId, QWidget* from = nullptr);

}  // namespace X11Windows
