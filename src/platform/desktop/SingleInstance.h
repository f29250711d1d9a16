#pragma once
// One running copy of the program per user: a lock in a folder that is this
// user's own, which a copy that died gives up with its process. The copy
// that holds the lock listens on a local socket beside it, so that a later
// start, before it ends, can ask that copy to come to the front, handing on
// the start-up id its launcher gave it. Nothing of another user's is taken
// for this user's: not a folder, not a lock, not a socket.

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <memory>

class QSocketNotifier;

class SingleInstance {
public:
    // How long a later start waits for the running copy, and how long the
    // running copy waits for a request once connected.
    static constexpr int kAskTimeoutMs = 1000;
    static constexpr int kQuietLimitMs = 1000;
    // The longest start-up id handed on; a later start with a longer one
    // (or one with control characters) asks without it.
    static constexpr int kMaxStartupId = 512;

    explicit SingleInstance(QString lockPath = DefaultLockPath());
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // False when another copy of this user's holds the lock. True when this
    // process goes on as the first: it now holds the lock, or no lock can be
    // had (no folder of this user's, a lock that cannot be made; said in the
    // log), when Locked() is false and later starts go on as well.
    bool TryLock();
    bool Locked() const { return lockFd_ >= 0; }
    // Stops listening and gives up the lock.
    void Release();

    // While the lock is held: listens for later starts of this user's and
    // calls `onFront` with each one's start-up id ("" for none), from the
    // event loop (never inside a socket's signal). False, with the reason in
    // the log, without the lock or when the socket cannot be made.
    bool Listen(std::function<void(const QByteArray& startupId)> onFront);
    // A later start: asks the copy that holds the lock to come to the front,
    // as of the launch `startupId` names. Waits at most `timeoutMs` to reach
    // it and hand over the request; false when it could not, or when the
    // socket there is not this user's (nothing is sent to it then).
    bool AskToFront(const QByteArray& startupId = {}, int timeoutMs = kAskTimeoutMs) const;

    // "quillfret-pro.lock" in a folder of this user's that no one else may
    // write in: the runtime folder (XDG_RUNTIME_DIR), else
    // "quillfret-pro-<uid>" in the temporary folder, made with mode 0700;
    // "" when neither is this user's.
    static QString DefaultLockPath();
    // The local socket: the lock's path with ".socket" for ".lock".
    QString ServerName() const;

private:
    struct Connection;
    void Accept();
    void Read(int fd);
    void Drop(int fd);

    QString path_;
    int lockFd_ = -1;
    int serverFd_ = -1;
    std::unique_ptr<QSocketNotifier> listener_;
    std::map<int, std::unique_ptr<Connection>> connections_;
    std::function<void(const QByteArray&)> onFront_;
};
