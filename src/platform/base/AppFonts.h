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

// Tahoma at the given size (8.25 pt by default).
QFont Tahoma(double pointSize = 8.25, bool bold = false);

}  // namespace AppFonts
