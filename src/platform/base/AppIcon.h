#pragma once
// The program's icon (a chord diagram on a fretboard), in the sizes that
// windows, the task bar and the tray ask for, each decoded when first asked
// for (AppIconEngine).

#include <QIcon>

namespace AppIcon {

// Every size, for the tray and the about box.
QIcon Icon();
// The sizes a window carries for the window manager and the task bar (16,
// 32 and 48 px): on X11 each window sends every size its icon has, and the
// desktop entry gives launchers the large ones.
QIcon WindowIcon();
// Decodes WindowIcon's files on a thread of their own, for the first window
// to take when it is shown. Once the application object exists, and only
// where a window will then be shown (the decoding uses the toolkit);
// optional.
void PrepareWindowIcon();
// Waits until that decoding has ended; what it decoded stays for the icon.
// Before the application object goes: a decoding still running then would
// use the toolkit as it is taken apart.
void WaitForWindowIcon();

}  // namespace AppIcon
