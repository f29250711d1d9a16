#include "SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "AppLog.h"

namespace {

// A request: "front", a blank and the start-up id when there is one, a
// line feed. Anything else on the socket is ignored.
const QByteArray kFront = QByteArrayLiteral("front");
constexpr int kMaxRequest = 5 + 1 + SingleInstance::kMaxStartupId + 1;

bool validStartupId(const QByteArray& id) {
    return !id.isEmpty() && id.size() <= SingleInstance::kMaxStartupId &&
           std::none_of(id.begin(), id.end(), [](char ch) {
               const auto byte = static_cast<unsigned char>(ch);
               return byte < 0x20 || byte == 0x7f;
           });
}

QString lastError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// A folder that is this user's and that no one else may write in. With
// `make`, it is made (mode 0700) when missing, must not be a link, and is
// closed to others where it was not; without, it is left as it is.
bool ownFolder(const QByteArray& path, bool make) {
    if (make && ::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return false;
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (make ? O_NOFOLLOW : 0));
    if (fd < 0) return false;
    struct stat folder {};
    bool own = ::fstat(fd, &folder) == 0 && folder.st_uid == ::geteuid();
    if (own && (folder.st_mode & (make ? 077 : 022)) != 0) own = make && ::fchmod(fd, 0700) == 0;
    ::close(fd);
    return own;
}

// Opens the lock file, a plain file of this user's; what else lies under
// its name (another user's file, a link) is removed first: the folder is
// this user's.
int openLockFile(const QByteArray& path) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            struct stat file {};
            if (::fstat(fd, &file) == 0 && S_ISREG(file.st_mode) && file.st_uid == ::geteuid()) return fd;
            ::close(fd);
        }
        if (::unlink(path.constData()) != 0 && errno != ENOENT) break;
    }
    return -1;
}

// The socket's address; false for a path too long for one.
bool socketAddress(const QString& name, sockaddr_un* address) {
    const QByteArray path = QFile::encodeName(name);
    *address = {};
    address->sun_family = AF_UNIX;
    if (path.isEmpty() || path.size() >= static_cast<qsizetype>(sizeof address->sun_path)) return false;
    std::copy(path.begin(), path.end(), address->sun_path);
    return true;
}

// Whether the process at the other end of a connected socket is this user's.
bool peerIsThisUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

}  // namespace

// One later start's connection, heard until it has said its request, said
// something else, or kept quiet too long.
struct SingleInstance::Connection {
    explicit Connection(int socket) : fd(socket), notifier(socket, QSocketNotifier::Read) {}
    ~Connection() {
        notifier.setEnabled(false);
        ::close(fd);
    }
    const int fd;
    QSocketNotifier notifier;
    QTimer quiet;
    QByteArray received;
};

SingleInstance::SingleInstance(QString lockPath) : path_(std::move(lockPath)) {}

SingleInstance::~SingleInstance() { Release(); }

QString SingleInstance::DefaultLockPath() {
    const QString name = QStringLiteral("/quillfret-pro.lock");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/') && ownFolder(runtime, false)) return QFile::decodeName(runtime) + name;
    // A name of this user's in the shared temporary folder, whose owner is
    // checked: another user may have made it first.
    const QString own = QDir::tempPath() + QStringLiteral("/quillfret-pro-") + QString::number(::geteuid());
    if (ownFolder(QFile::encodeName(own), true)) return own + name;
    return {};
}

QString SingleInstance::ServerName() const {
    QString name = path_;
    if (name.endsWith(QLatin1String(".lock"))) name.chop(5);
    return name + QStringLiteral(".socket");
}

bool SingleInstance::TryLock() {
    if (Locked()) return true;
    if (path_.isEmpty()) {
        qCWarning(AppLog::Category(), "No folder of this user's for the single-instance lock: this copy runs without it");
        return true;
    }
    const QByteArray path = QFile::encodeName(path_);
    // A lock taken on a file that its holder removed as it ended is taken
    // again, on the file now there.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = openLockFile(path);
        if (fd < 0) {
            qCWarning(AppLog::Category(), "Cannot make the single-instance lock %ls (%ls): this copy runs without it",
                      qUtf16Printable(path_), qUtf16Printable(lastError()));
            return true;
        }
        // Held for as long as the process lives: a copy that dies gives it up.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) return false;
            errno = error;
            qCWarning(AppLog::Category(), "Cannot take the single-instance lock %ls (%ls): this copy runs without it",
                      qUtf16Printable(path_), qUtf16Printable(lastError()));
            return true;
        }
        struct stat held {}, named {};
        if (::fstat(fd, &held) != 0 || ::stat(path.constData(), &named) != 0 || held.st_ino != named.st_ino ||
            held.st_dev != named.st_dev) {
            ::close(fd);
            continue;
        }
        // The holder's process id: earlier versions of the program, which
        // read it, take over what a killed copy left.
        const QByteArray holder = QByteArray::number(::getpid()) + '\n';
        if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, holder.constData(), holder.size(), 0) != holder.size())
            qCWarning(AppLog::Category(), "Cannot write the holder into %ls", qUtf16Printable(path_));
        lockFd_ = fd;
        return true;
    }
    qCWarning(AppLog::Category(), "The single-instance lock %ls keeps changing: this copy runs without it",
              qUtf16Printable(path_));
    return true;
}

void SingleInstance::Release() {
    // Its connections and a call still queued go with the listener.
    connections_.clear();
    if (listener_) {
        listener_.reset();
        ::close(serverFd_);
        serverFd_ = -1;
        // Removed while the lock still says no one else may listen there.
        ::unlink(QFile::encodeName(ServerName()).constData());
    }
    if (Locked()) {
        // Removed while still held: a start that opened it meanwhile finds
        // it gone once it has the lock, and takes the next one.
        ::unlink(QFile::encodeName(path_).constData());
        ::close(lockFd_);
        lockFd_ = -1;
    }
}

bool SingleInstance::Listen(std::function<void(const QByteArray&)> onFront) {
    if (!Locked()) return false;
    onFront_ = std::move(onFront);
    if (listener_) return true;
    const QString name = ServerName();
    sockaddr_un address{};
    if (!socketAddress(name, &address)) {
        qCWarning(AppLog::Category(), "Cannot listen at %ls: the name is too long for a socket", qUtf16Printable(name));
        return false;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // With the lock held no copy of this user's listens there: what is left
    // is a killed copy's, or nobody's to keep (the folder is this user's).
    ::unlink(address.sun_path);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(address.sun_path, 0600) != 0 || ::listen(fd, 16) != 0) {
        const QString reason = lastError();
        if (fd >= 0) ::close(fd);
        qCWarning(AppLog::Category(), "Cannot listen at %ls (%ls)", qUtf16Printable(name), qUtf16Printable(reason));
        return false;
    }
    serverFd_ = fd;
    listener_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(listener_.get(), &QSocketNotifier::activated, listener_.get(), [this] { Accept(); });
    return true;
}

void SingleInstance::Accept() {
    for (;;) {
        const int fd = ::accept4(serverFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // Out of descriptors or memory the waiting connection stays, and
            // would wake the listener at once again: it rests a while.
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED) {
                listener_->setEnabled(false);
                QTimer::singleShot(100, listener_.get(), [this] { listener_->setEnabled(true); });
            }
            return;
        }
        // Only this user's starts are heard.
        if (!peerIsThisUser(fd)) {
            ::close(fd);
            continue;
        }
        auto connection = std::make_unique<Connection>(fd);
        QObject::connect(&connection->notifier, &QSocketNotifier::activated, listener_.get(), [this, fd] { Read(fd); });
        // A client that says nothing, or not all of it, is not waited for.
        connection->quiet.setSingleShot(true);
        QObject::connect(&connection->quiet, &QTimer::timeout, listener_.get(), [this, fd] { Drop(fd); });
        connection->quiet.start(kQuietLimitMs);
        connections_[fd] = std::move(connection);
        Read(fd);
    }
}

void SingleInstance::Read(int fd) {
    const auto found = connections_.find(fd);
    if (found == connections_.end() || !found->second->notifier.isEnabled()) return;
    Connection& connection = *found->second;
    // No more than a request: a flood stays in the sender's buffers.
    char buffer[kMaxRequest];
    const ssize_t size = ::recv(fd, buffer, kMaxRequest - connection.received.size(), 0);
    if (size < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    if (size <= 0) return Drop(fd);
    connection.received.append(buffer, size);
    const qsizetype end = connection.received.indexOf('\n');
    if (end < 0) {
        if (connection.received.size() >= kMaxRequest) Drop(fd);
        return;
    }
    // One request a connection; whatever came after it ends it unheard.
    const QByteArray line = connection.received.left(end);
    Drop(fd);
    QByteArray startupId;
    if (line != kFront) {
        if (!line.startsWith(kFront + ' ')) return;
        startupId = line.mid(kFront.size() + 1);
        if (!validStartupId(startupId)) return;
    }
    // Queued: the handler may show windows and run event loops, which must
    // not happen inside the socket's signal.
    QTimer::singleShot(0, listener_.get(), [this, startupId] {
        if (onFront_) onFront_(startupId);
    });
}

void SingleInstance::Drop(int fd) {
    const auto found = connections_.find(fd);
    if (found == connections_.end()) return;
    found->second->notifier.setEnabled(false);
    found->second->quiet.stop();
    // Ended once out of the signal that got here.
    QTimer::singleShot(0, listener_.get(), [this, fd] { connections_.erase(fd); });
}

bool SingleInstance::AskToFront(const QByteArray& startupId, int timeoutMs) const {
    QElapsedTimer clock;
    clock.start();
    const auto left = [&] { return static_cast<int>(std::max<qint64>(0, timeoutMs - clock.elapsed())); };
    sockaddr_un address{};
    if (!socketAddress(ServerName(), &address)) return false;
    // Nothing goes to a socket that is not this user's.
    struct stat socketFile {};
    if (::lstat(address.sun_path, &socketFile) != 0 || !S_ISSOCK(socketFile.st_mode) ||
        socketFile.st_uid != ::geteuid())
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const auto fail = [fd] {
        ::close(fd);
        return false;
    };
    // A full queue of connections may empty within the time.
    while (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if ((errno != EAGAIN && errno != EINTR) || left() == 0) return fail();
        QThread::msleep(static_cast<unsigned long>(std::min(10, left())));
    }
    if (!peerIsThisUser(fd)) return fail();
    QByteArray request = kFront;
    if (validStartupId(startupId)) request += ' ' + startupId;
    request += '\n';
    for (qsizetype sent = 0; sent < request.size();) {
        const ssize_t size = ::send(fd, request.constData() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (size > 0) {
            sent += size;
            continue;
        }
        if (size < 0 && errno != EAGAIN && errno != EINTR) return fail();
        pollfd writable{fd, POLLOUT, 0};
        if (::poll(&writable, 1, left()) <= 0) return fail();
    }
    ::close(fd);
    return true;
}
