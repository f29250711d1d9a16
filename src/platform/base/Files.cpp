#include "Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace Files {
namespace {

void setError(QString* error, const QString& text) {
    if (error) *error = text;
}

QString shown(const QString& path) {
    return QLatin1Char('"') + QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath())) +
           QLatin1Char('"');
}

// What the system said, as a sentence; the causes a user can mend in their own words.
QString because(int error) {
    switch (error) {
        case ENOSPC: return QStringLiteral("The disk is full.");
        case EDQUOT: return QStringLiteral("The disk quota is used up.");
        case EFBIG: return QStringLiteral("The file would be larger than the system lets the program write.");
        case EROFS: return QStringLiteral("The disk is read-only.");
        case EACCES:
        case EPERM: return QStringLiteral("Permission was denied.");
        default: break;
    }
    QString text = QString::fromStdString(std::generic_category().message(error));
    if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
    return text;
}

// The nearest entry that exists at or above `path` (a dangling link counts).
QFileInfo nearestExisting(const QString& path) {
    QString at = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (;;) {
        const QFileInfo info(at);
        if (info.exists() || info.isSymLink()) return info;
        const QString up = info.absolutePath();
        if (up == at) return info;
        at = up;
    }
}

// Why `folder` cannot take a new file (or, when it need not exist yet, a new
// folder), when the folders say so: a file where a folder should be, a
// folder that is not there, or one that may not be written.
QString folderProblem(const QString& folder, bool mustExist) {
    const QFileInfo info = nearestExisting(folder);
    if (!info.isDir()) return QStringLiteral("%1 is a file, where a folder is needed.").arg(shown(info.filePath()));
    if (mustExist && !QFileInfo(folder).isDir())
        return QStringLiteral("The folder %1 is not there.").arg(shown(folder));
    if (!info.isWritable())
        return QStringLiteral("There is no permission to write in the folder %1.").arg(shown(info.filePath()));
    return QString();
}

// Writes all the bytes to the descriptor; the error number when it cannot.
int writeAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(std::min<qint64>(size, 1 << 20)));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;
        data += n;
        size -= n;
    }
    return 0;
}

// Syncs the descriptor's file to disk; the error number when that fails.
int syncFailure(int fd) {
    while (::fsync(fd) != 0) {
        if (errno == EINTR) continue;
        // A file system that cannot sync has nothing more to say.
        return errno == EINVAL || errno == EOPNOTSUPP ? 0 : errno;
    }
    return 0;
}

// A new file beside `path`, unbuffered so that every write is the system's at once.
bool openBeside(QSaveFile& file, QString* error) {
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.handle() >= 0) return true;
    const QString problem = folderProblem(QFileInfo(file.fileName()).absolutePath(), true);
    setError(error, problem.isEmpty() ? file.errorString() : problem);
    return false;
}

}  // namespace

bool WriteWhole(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    if (!openBeside(file, error)) return false;
    int failure = writeAll(file.handle(), bytes.constData(), bytes.size());
    // On disk, not only written: a disk that fills late says so here.
    if (failure == 0) failure = syncFailure(file.handle());
    if (failure != 0) {
        setError(error, because(failure));
        file.cancelWriting();  // the temporary file goes with `file`
        return false;
    }
    if (!file.commit()) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}

bool HasRoom(const QString& path, qint64 size, QString* error) {
    QSaveFile file(path);
    if (!openBeside(file, error)) return false;
    const QByteArray chunk(64 * 1024, ' ');
    int failure = 0;
    for (qint64 left = size; left > 0 && failure == 0; left -= chunk.size())
        failure = writeAll(file.handle(), chunk.constData(), std::min<qint64>(left, chunk.size()));
    file.cancelWriting();  // a trial only: nothing takes the file's place
    if (failure == 0) return true;
    setError(error, because(failure));
    return false;
}

bool CreateNew(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        const QString problem = folderProblem(QFileInfo(path).absolutePath(), true);
        setError(error, problem.isEmpty() ? file.errorString() : problem);
        return false;
    }
    file.close();
    if (file.error() == QFileDevice::NoError) return true;
    setError(error, file.errorString());
    file.remove();
    return false;
}

bool MakeFolder(const QString& folder, QString* error) {
    const QFileInfo info(folder);
    if (info.isDir()) return true;
    std::error_code failure;
    if (!info.exists() && !info.isSymLink()) {
        std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()), failure);
        if (QFileInfo(folder).isDir()) return true;
    }
    QString problem = folderProblem(folder, false);
    if (problem.isEmpty())
        problem = QStringLiteral("The folder %1 could not be made. %2")
                      .arg(shown(folder), failure ? because(failure.value()) : QString());
    setError(error, problem.trimmed());
    return false;
}

}  // namespace Files
