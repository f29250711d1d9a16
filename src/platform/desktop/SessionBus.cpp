#include "SessionBus.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QFileInfo>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "AppLog.h"

namespace SessionBus {
namespace {

using Clock = std::chrono::steady_clock;

struct Check {
    int fd = -1;
    bool sent = false;
    Clock::time_point begun;
};

Check& check() {
    static Check c;
    return c;
}

QByteArray unescaped(const QByteArray& value) {
    QByteArray out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == '%' && i + 2 < value.size()) {
            bool ok = false;
            const int byte = value.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out.append(static_cast<char>(byte));
                i += 2;
                continue;
            }
        }
        out.append(value[i]);
    }
    return out;
}

// The bus's greeting begins with a zero byte; an AUTH without a mechanism
// asks the bus which it offers, and any answer shows it is there.
bool sendGreeting(int fd) {
    static const char greeting[] = "\0AUTH\r\n";
    return send(fd, greeting, sizeof greeting - 1, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof greeting - 1);
}

void closeCheck() {
    if (check().fd >= 0) close(check().fd);
    check().fd = -1;
}

// Waits until the socket is ready for `events` or the deadline has passed.
bool waitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd p{fd, events, 0};
        const int n = poll(&p, 1, left > 0 ? static_cast<int>(left) : 0);
        if (n > 0) return true;
        if (n == 0 || errno != EINTR) return false;
    }
}

}  // namespace

QByteArray SocketFor(const QByteArray& address, const QByteArray& runtimeDir) {
    if (address.isEmpty()) {
        // With no address the bus library looks for the runtime folder's socket.
        if (runtimeDir.isEmpty()) return {};
        const QByteArray path = runtimeDir + "/bus";
        return QFileInfo(QString::fromLocal8Bit(path)).exists() ? path : QByteArray();
    }
    const QByteArray first = address.split(';').first();
    if (!first.startsWith("unix:")) return {};
    for (const QByteArray& pair : first.mid(5).split(',')) {
        if (pair.startsWith("path=")) return unescaped(pair.mid(5));
        if (pair.startsWith("abstract=")) return QByteArray(1, '\0') + unescaped(pair.mid(9));
    }
    return {};
}

void BeginCheck() {
    closeCheck();
    check().sent = false;
    check().begun = Clock::now();
    const QByteArray socketPath = SocketFor(qgetenv("DBUS_SESSION_BUS_ADDRESS"), qgetenv("XDG_RUNTIME_DIR"));
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    if (socketPath.isEmpty() || static_cast<size_t>(socketPath.size()) >= sizeof where.sun_path) return;
    std::memcpy(where.sun_path, socketPath.constData(), socketPath.size());
    // An abstract name's length is its own; a path ends at its zero byte.
    const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + socketPath.size() +
                                                    (socketPath.startsWith('\0') ? 0 : 1));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&where), length) != 0 && errno != EAGAIN &&
        errno != EINPROGRESS) {
        // No bus there: the toolkit finds that out at once too.
        close(fd);
        return;
    }
    check().fd = fd;
    check().sent = sendGreeting(fd);
}

bool KeepToolkitOffIfSilent(int patienceMs) {
    if (check().fd < 0) return false;
    const int fd = check().fd;
    const Clock::time_point deadline = check().begun + std::chrono::milliseconds(patienceMs);
    // A connection the bus had not yet taken is greeted once it has.
    if (!check().sent && waitFor(fd, POLLOUT, deadline)) check().sent = sendGreeting(fd);
    // Any answer, or the bus closing the connection, shows it is there.
    const bool answered = check().sent && waitFor(fd, POLLIN, deadline);
    closeCheck();
    if (answered) return false;
    qCWarning(AppLog::Category(), "The session bus did not answer within %d ms: this run goes on without it",
              patienceMs);
    // The toolkit makes its connection to the session bus once and keeps
    // it: made now on an address that fails at once, it stays without one.
    // The processes the program starts get the real address.
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const bool hadAddress = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/session-bus-silent");
    const bool connected = QDBusConnection::sessionBus().isConnected();
    if (hadAddress)
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    else
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    return !connected;
}

}  // namespace SessionBus
