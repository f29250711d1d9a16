#pragma once
// Whether the session bus answers. The toolkit's own calls on that bus
// (the accessibility bridge as the first window is made, the tray's choice)
// block for up to 25 s each where a bus takes connections but does not
// answer them. Asked at once, before the application object, on a
// connection of its own, and judged once that object exists: a bus silent
// by then is kept away from the toolkit for the run.

#include <QByteArray>

namespace SessionBus {

// The socket the address names (DBUS_SESSION_BUS_ADDRESS: its first entry,
// "unix:path=..." or "unix:abstract=...", %-escapes undone; abstract names
// come with a leading '\0'), or, where no address is set, the runtime
// folder's "bus" socket; "" where the address names another kind of
// transport, which is left to the toolkit.
QByteArray SocketFor(const QByteArray& address, const QByteArray& runtimeDir);

// Connects to the session bus's socket without waiting and sends the first
// words of its greeting. Before the application object.
void BeginCheck();

// Waits for the bus's answer, up to `patienceMs` from BeginCheck. Where none
// came, the toolkit's connection to the session bus is made now on no bus
// (it keeps that for the run: a tray that embeds icons still works without
// it) and true is returned. False where the bus answered, where no bus was
// there to ask, or without BeginCheck. Once the application object exists,
// before the first window. A second's patience: a loaded machine's bus
// still answers within it, and a silent one costs a second, not 25.
bool KeepToolkitOffIfSilent(int patienceMs = 1000);

}  // namespace SessionBus
