#pragma once
// A disk that fills, without root: a step runs in a child process that may
// not grow any file past a given size, 0 for a disk with no room at all
// (RLIMIT_FSIZE, with SIGXFSZ ignored so that the write fails with an error
// instead of ending the process). A buffered write then fails as it does on
// a full disk, at the close that flushes it. The child's own copy of the program does the step; the files
// it leaves are the parent's to look at, and what the step returns comes
// back through a pipe.

#include <QByteArray>
#include <cerrno>
#include <csignal>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace filelimit {

// What `step` returned, run in a child whose files cannot grow past `limit`
// bytes; nothing when the child could not be run or did not end by itself.
inline std::optional<QByteArray> InChild(rlim_t limit, const std::function<QByteArray()>& step) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return std::nullopt;
    const pid_t pid = fork();
    if (pid < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        close(pipeEnds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit size{};
        getrlimit(RLIMIT_FSIZE, &size);
        size.rlim_cur = limit;
        if (setrlimit(RLIMIT_FSIZE, &size) != 0) _exit(2);
        const QByteArray result = step();
        for (qsizetype sent = 0; sent < result.size();) {
            const ssize_t n = write(pipeEnds[1], result.constData() + sent, static_cast<size_t>(result.size() - sent));
            if (n <= 0) _exit(3);
            sent += n;
        }
        _exit(0);  // no destructors, no leak check: the parent's objects are not the child's to end
    }
    close(pipeEnds[1]);
    QByteArray result;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
        if (n > 0) {
            result.append(buffer, n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;
    }
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return result;
}

}  // namespace filelimit
