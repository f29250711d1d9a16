/*
 * Decides from environment values and command-line arguments whether to force the xcb platform.
 * PreferX11 reads those values from the process and sets QT_QPA_PLATFORM only when the answer is
 * not empty.
 */
#include "DisplayPlatform.h"

#include <QtGlobal>

namespace DisplayPlatform {

QByteArray PlatformFor(const QByteArray& qpaPlatform, const QByteArray& sessionType,
                       const QByteArray& waylandDisplay, const QByteArray& x11Display,
                       const QStringList& arguments) {
    // A platform already chosen, whether by the variable or by an argument in any of the four
    // spellings, is left as it is.
    if (!qpaPlatform.isEmpty()) return {};
    for (const QString& a : arguments)
        if (a == QLatin1String("-platform") || a == QLatin1String("--platform") ||
            a.startsWith(QLatin1String("-platform=")) || a.startsWith(QLatin1String("--platform=")))
            return {};
    // The session type matches in any letter case, so "Wayland" counts too.
    const bool wayland = sessionType.toLower() == "wayland" || !waylandDisplay.isEmpty();
    // Without DISPLAY there is no X display to reach, so the choice is left to the toolkit.
    if (!wayland || x11Display.isEmpty()) return {};
    return QByteArrayLiteral("xcb");
}

void PreferX11(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const QByteArray platform = PlatformFor(qgetenv("QT_QPA_PLATFORM"), qgetenv("XDG_SESSION_TYPE"),
                                            qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"), arguments);
    if (!platform.isEmpty()) qputenv("QT_QPA_PLATFORM", platform);
}

}  // namespace DisplayPlatform
