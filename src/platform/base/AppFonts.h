#pragma once
// The controls' font, Tahoma 8.25 pt, from Debian's fonts-wine (whose folder
// fontconfig does not scan).

#include <QFont>

namespace AppFonts {

// Starts reading the machine's font configuration on a thread of its own,
// so that it overlaps the making of the application object, which does not
// need it; RegisterAppFonts then finds it read. Optional, before the
// application object.
void PrepareInBackground();

// Registers Tahoma (its regular face, made bold by the toolkit) when the font
// configuration lacks it. Safe to call twice.
void RegisterAppFonts();

// Fills the toolkit's list of the machine's fonts (every family and face it
// finds through fontconfig: several ms) on a thread of its own, so that it
// overlaps the making of the windows, which do not need it; the first text
// drawn finds it filled, or waits for it. After the application object and
// RegisterAppFonts (a registration empties the list again);
// WaitForFontList before the application object goes.
void FillListInBackground();
void WaitForFontList();

// Tahoma at the given size (8.25 pt by default).
QFont Tahoma(double pointSize = 8.25, bool bold = false);

}  // namespace AppFonts
