/*
 * Keeps the one folder where the program keeps its data. The folder is "." until InitAppFolder or
 * SetAppFolder replaces it. InitAppFolder names the application when it has no name, finds,
 * creates and records the per-user folder, and GetAppPath hands the folder out with a trailing
 * slash.
 */
#include "AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include "AppSettings.h"

namespace AppPaths {
namespace {

QString& appFolder() {
    static QString folder = QStringLiteral(".");
    return folder;
}

}  // namespace

QString InitAppFolder() {
    // The standard data location is derived from the application name, so the name must be set
    // first.
    if (QCoreApplication::applicationName().isEmpty())
        QCoreApplication::setApplicationName(AppSettings::AppTitle());
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Used when the system reports no writable data location.
    if (folder.isEmpty()) folder = QDir::homePath() + QStringLiteral("/.local/share/") + AppSettings::AppTitle();
    QDir().mkpath(folder);
    SetAppFolder(folder);
    return folder;
}

QString GetAppPath() {
    const QString& folder = appFolder();
    if (folder.endsWith(QLatin1Char('/'))) return folder;
    return folder + QLatin1Char('/');
}

void SetAppFolder(const QString& folder) { appFolder() = folder; }

}  // namespace AppPaths
