// One instance: a second start asks the running copy to come to the front,
// handing on its launcher's start-up id, and ends (with the message only for
// the exact command line "ziridezar"); a start after the first was killed
// becomes the first. The running copy brings its main window back from the
// tray or the task bar, also while it plays or shows a modal box; what else
// reaches its socket is ignored. The lock and the socket lie in a folder of
// this user's own, never in one that another user can write in, and nothing
// of another user's is taken or spoken to; a first copy that cannot listen
// lets later starts go on. The two-process case runs the real program.

#include <QDialog>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <optional>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "AppTestSupport.h"
#include "SelectorButton.h"
#include "SingleInstance.h"
#include "TrayIcon.h"
#include "ctlChordExt.h"
#include "ctlKey.h"
#include "ctlMIDI.h"
#include "frmTabWindow.h"

using namespace apptest;

namespace {

class SingleInstanceTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override {
        TrayIcon::SetAvailable(std::nullopt);
        AppFixture::TearDown();
    }

    // A first instance of its own folder, counting the requests it gets and
    // keeping the last one's start-up id.
    std::unique_ptr<SingleInstance> Listening(const QString& lockPath = {}) {
        auto first = std::make_unique<SingleInstance>(lockPath.isEmpty() ? LockPath() : lockPath);
        EXPECT_TRUE(first->TryLock());
        EXPECT_TRUE(first->Listen([this](const QByteArray& id) {
            ++requests;
            lastId = id.toStdString();
        }));
        return first;
    }
    QString LockPath() const { return folder.path() + QStringLiteral("/quillfret-pro.lock"); }
    QString SocketPath() const { return SingleInstance(LockPath()).ServerName(); }

    // Whether a later start's request reaches the first (`requests` grows).
    bool Reaches() {
        const int before = requests;
        SingleInstance later(LockPath());
        if (later.TryLock()) return false;
        if (!later.AskToFront()) return false;
        return WaitFor([&] { return requests == before + 1; }, 5000);
    }

    // Connects to `socket` and writes `parts` one by one; true once the
    // first has ended the connection and run what that queued.
    static bool Send(const QString& socket, const std::vector<QByteArray>& parts) {
        QLocalSocket client;
        client.connectToServer(socket);
        if (!client.waitForConnected(5000)) return false;
        for (const QByteArray& part : parts) {
            client.write(part);
            client.flush();
            QApplication::processEvents();
        }
        const bool ended = WaitFor([&] { return client.state() == QLocalSocket::UnconnectedState; }, 10000);
        QApplication::processEvents();
        return ended;
    }

    QTemporaryDir folder;
    int requests = 0;
    std::string lastId;
};

// Sets an environment variable (unsets it for null) until it goes.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const QByteArray& value)
        : name_(name), old_(qgetenv(name)), wasSet_(qEnvironmentVariableIsSet(name)) {
        Set(value);
    }
    ~EnvironmentVariable() {
        if (wasSet_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;
    void Set(const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name_);
        else
            qputenv(name_, value);
    }

private:
    const char* name_;
    QByteArray old_;
    bool wasSet_;
};

// Another user (nobody): what a child process does after taking that user's
// ids is that user's (files it makes, a socket it listens on). Only root can.
// The children call nothing but the system between fork and exit.
class OtherUser {
public:
    static constexpr uid_t kId = 65534;
    static bool Possible() { return ::geteuid() == 0; }

    // Runs `work` as the other user; true when it succeeded.
    static bool Run(const std::function<bool()>& work) {
        const pid_t child = ::fork();
        if (child == 0) ::_exit(Become() && work() ? 0 : 1);
        int status = 0;
        return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    static bool Become() { return ::setgroups(0, nullptr) == 0 && ::setgid(kId) == 0 && ::setuid(kId) == 0; }
    // A file of the other user's holding `text`.
    static bool MakeFile(const QByteArray& path, const QByteArray& text) {
        return Run([&] {
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            const bool written = fd >= 0 && ::write(fd, text.constData(), text.size()) == text.size();
            return ::close(fd) == 0 && written;
        });
    }
    static bool MakeFolder(const QByteArray& path) {
        return Run([&] { return ::mkdir(path.constData(), 0700) == 0; });
    }
};

// A socket the other user listens on. It reports each connection's first
// line; a marker line sent last shows that all before it were reported.
class OthersSocket {
public:
    explicit OthersSocket(const QByteArray& path) : path_(path) {
        if (::pipe(ready_) != 0 || ::pipe(heard_) != 0) return;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::copy(path.begin(), path.end(), address.sun_path);
        child_ = ::fork();
        if (child_ == 0) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (!OtherUser::Become() || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
                ::listen(fd, 8) != 0 || ::write(ready_[1], "r", 1) != 1)
                ::_exit(1);
            for (;;) {
                const int connection = ::accept(fd, nullptr, nullptr);
                if (connection < 0) ::_exit(1);
                char line[128];
                ssize_t size = 0;
                while (size < 127) {
                    const ssize_t got = ::read(connection, line + size, 1);
                    if (got != 1 || line[size] == '\n') break;
                    ++size;
                }
                line[size++] = '\n';
                if (::write(heard_[1], line, size) != size) ::_exit(1);
                ::close(connection);
            }
        }
        char ready = 0;
        listening_ = child_ > 0 && ::read(ready_[0], &ready, 1) == 1;
    }
    ~OthersSocket() {
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
        for (int fd : {ready_[0], ready_[1], heard_[0], heard_[1]})
            if (fd >= 0) ::close(fd);
    }
    OthersSocket(const OthersSocket&) = delete;
    OthersSocket& operator=(const OthersSocket&) = delete;
    bool Listening() const { return listening_; }

    // What reached the socket so far, a line per connection.
    std::string Heard() {
        QLocalSocket marker;
        marker.connectToServer(QFile::decodeName(path_));
        if (!marker.waitForConnected(5000)) return "(the marker could not connect)";
        marker.write("marker\n");
        marker.waitForBytesWritten(5000);
        std::string heard;
        while (heard.size() < 7 || heard.compare(heard.size() - 7, 7, "marker\n") != 0) {
            pollfd readable{heard_[0], POLLIN, 0};
            char ch = 0;
            if (::poll(&readable, 1, 10000) != 1 || ::read(heard_[0], &ch, 1) != 1) return heard + "(no marker)";
            heard += ch;
        }
        return heard.substr(0, heard.size() - 7);
    }

private:
    QByteArray path_;
    int ready_[2] = {-1, -1};
    int heard_[2] = {-1, -1};
    pid_t child_ = -1;
    bool listening_ = false;
};

// A socket that takes its name from the file system: what a copy killed
// while listening leaves, or a listener that never takes a connection.
class RawSocket {
public:
    explicit RawSocket(const QString& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::copy(name.begin(), name.end(), address.sun_path);
        bound_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawSocket() {
        if (fd_ >= 0) ::close(fd_);
    }
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;
    bool Bound() const { return bound_; }
    bool Listen(int backlog) { return ::listen(fd_, backlog) == 0; }

private:
    int fd_;
    bool bound_ = false;
};

TEST_F(SingleInstanceTest, ASecondStartSaysSoOnlyForTheWord) {
    SingleInstance other;
    ASSERT_TRUE(other.TryLock());
    const struct {
        QStringList arguments;
        bool message;
    } cases[] = {
        {{"ziridezar"}, true},  {{}, false},        {{"ZIRIDEZAR"}, false},
        {{" ziridezar"}, false}, {{"ziridezar", "x"}, false}, {{"zirideza"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char('|')).toStdString());
        prompter.Clear();
        EXPECT_FALSE(modMain::FirstInstance(c.arguments));
        const auto messages = prompter.Messages();
        ASSERT_EQ(messages.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(messages[0].text, QStringLiteral("Quillfret Pro is already running!\r\n\r\n"
                                                       "(Check behind the ebook or in your tray...)"));
            EXPECT_EQ(messages[0].title, QStringLiteral("Quillfret Pro"));
            EXPECT_EQ(messages[0].icon, Prompter::Icon::Exclamation);
        }
    }
    EXPECT_EQ(modMain::gMain(), nullptr);
    other.Release();
    EXPECT_TRUE(modMain::FirstInstance({QStringLiteral("ziridezar")}));
    EXPECT_TRUE(prompter.Messages().empty());
}

// The socket lies beside the lock, open to this user only; a later start's
// request reaches the first, each one; without the first nothing is reached.
TEST_F(SingleInstanceTest, ALaterStartsRequestReachesTheFirst) {
    auto first = Listening();
    EXPECT_EQ(SocketPath(), folder.path() + QStringLiteral("/quillfret-pro.socket"));
    const QFileInfo socket(SocketPath());
    ASSERT_TRUE(socket.exists());
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                        QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(socket.permissions() & others, QFileDevice::Permissions());
    EXPECT_TRUE(Reaches());
    EXPECT_TRUE(Reaches());
    EXPECT_EQ(requests, 2);

    // The start-up id goes with the request, where it is one to hand on.
    const std::string longest(SingleInstance::kMaxStartupId, 'x');
    const struct {
        std::string id;
        std::string handed;
    } ids[] = {
        {"panel-1234-host-quillfret-pro-7_TIME4711", "panel-1234-host-quillfret-pro-7_TIME4711"},
        {"with blanks \"quoted\" \\ and \xc3\xa9", "with blanks \"quoted\" \\ and \xc3\xa9"},
        {longest, longest},
        {"", ""},
        {longest + "x", ""},
        {"line\nfeed", ""},
        {"tab\tbed", ""},
        {std::string("nul\0byte", 8), ""},
    };
    for (const auto& c : ids) {
        SCOPED_TRACE(c.id);
        lastId = "(none)";
        EXPECT_TRUE(SingleInstance(LockPath()).AskToFront(QByteArray::fromStdString(c.id)));
        EXPECT_TRUE(WaitFor([&] { return lastId == c.handed; }, 5000)) << lastId;
    }

    first->Release();
    EXPECT_FALSE(QFileInfo::exists(SocketPath()));
    EXPECT_FALSE(QFileInfo::exists(LockPath()));
    SingleInstance later(LockPath());
    EXPECT_FALSE(later.AskToFront());
    // The next start is the first, and is reached in its turn.
    first = Listening();
    EXPECT_TRUE(Reaches());
}

// The program's second start hands on its launcher's start-up id.
TEST_F(SingleInstanceTest, ASecondStartHandsOnItsStartupId) {
    auto first = Listening(SingleInstance::DefaultLockPath());
    EXPECT_FALSE(modMain::FirstInstance({}, "launcher-42_TIME1234"));
    EXPECT_TRUE(WaitFor([&] { return requests == 1; }, 5000));
    EXPECT_EQ(lastId, "launcher-42_TIME1234");
}

// What a killed copy leaves under the socket's name does not keep the next
// first start from listening there.
TEST_F(SingleInstanceTest, ANameLeftByAKilledCopyIsTakenOver) {
    const struct {
        const char* left;
        std::function<void(const QString&)> leave;
    } cases[] = {
        {"a socket nobody listens on", [](const QString& path) { ASSERT_TRUE(RawSocket(path).Bound()); }},
        {"a file", [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        c.leave(SocketPath());
        ASSERT_TRUE(QFileInfo::exists(SocketPath()));
        SingleInstance later(LockPath());
        EXPECT_FALSE(later.AskToFront());
        auto first = Listening();
        EXPECT_TRUE(Reaches());
    }
}

// Anything but a request, all at once or in parts, is dropped and calls
// nothing; so is a client that says nothing or too little, after a second.
// The first keeps listening.
TEST_F(SingleInstanceTest, WhatIsNotARequestIsIgnored) {
    auto first = Listening();
    const struct {
        const char* name;
        std::vector<QByteArray> writes;
        int requests;
    } cases[] = {
        {"the request", {"front\n"}, 1},
        {"the request in parts", {"fr", "ont", "\n"}, 1},
        {"the request with a start-up id", {"front id_TIME5\n"}, 1},
        {"an empty start-up id", {"front \n"}, 0},
        {"a start-up id with a control character", {"front id\x01_TIME5\n"}, 0},
        {"a start-up id too long", {"front " + QByteArray(SingleInstance::kMaxStartupId + 1, 'x') + "\n"}, 0},
        {"no blank before the id", {"frontid_TIME5\n"}, 0},
        {"nothing", {}, 0},
        {"too little", {"front"}, 0},
        {"another word", {"FRONT\n"}, 0},
        {"zeros", {QByteArray(6, '\0')}, 0},
        {"garbage", {"\xff\xfe garbage \r\n"}, 0},
        {"a flood", {QByteArray(8 << 20, 'x')}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = requests;
        // The first ends every connection itself.
        EXPECT_TRUE(Send(SocketPath(), c.writes));
        EXPECT_EQ(requests, before + c.requests);
    }
    EXPECT_TRUE(Reaches());
}

// A running copy that does not answer (hung, or its queue of connections
// full) keeps a second start no longer than its time limit (a second); it
// ends as before. A request it could hand over is there for the first.
TEST_F(SingleInstanceTest, ASecondStartEndsPromptlyWhenTheFirstDoesNotAnswer) {
    SingleInstance held;
    ASSERT_TRUE(held.TryLock());
    const QString socket = SingleInstance().ServerName();
    const auto endsPromptly = [this] {
        prompter.Clear();
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(modMain::FirstInstance({QStringLiteral("ziridezar")}));
        // With room for a loaded machine.
        EXPECT_LT(clock.elapsed(), 5 * SingleInstance::kAskTimeoutMs);
        EXPECT_EQ(prompter.Messages().size(), 1u);
    };
    {
        SCOPED_TRACE("listening, never accepting");
        // This thread runs no events while the second start waits.
        QLocalServer hung;
        ASSERT_TRUE(hung.listen(socket));
        endsPromptly();
        ASSERT_TRUE(hung.waitForNewConnection(5000));
        QLocalSocket* request = hung.nextPendingConnection();
        ASSERT_NE(request, nullptr);
        EXPECT_TRUE(WaitFor([&] { return request->bytesAvailable() >= 6; }, 5000));
        EXPECT_EQ(request->readAll(), QByteArray("front\n"));
    }
    {
        SCOPED_TRACE("its queue full");
        RawSocket full(socket);
        ASSERT_TRUE(full.Bound());
        ASSERT_TRUE(full.Listen(0));
        std::vector<std::unique_ptr<QLocalSocket>> queued;
        do {
            queued.push_back(std::make_unique<QLocalSocket>());
            queued.back()->connectToServer(socket);
        } while (queued.back()->state() == QLocalSocket::ConnectedState && queued.size() < 100);
        ASSERT_NE(queued.back()->state(), QLocalSocket::ConnectedState);
        endsPromptly();
    }
}

// The program: a later start brings the main window back from the tray or
// the task bar, with the tablature window; before the main window exists a
// request is ignored.
TEST_F(SingleInstanceTest, ASecondStartBringsTheMainWindowBack) {
    ASSERT_TRUE(modMain::FirstInstance({}));
    SingleInstance later;
    ASSERT_FALSE(later.TryLock());
    ASSERT_TRUE(Send(later.ServerName(), {"front\n"}));
    EXPECT_EQ(modMain::gMain(), nullptr);

    for (const bool tray : {true, false}) {
        SCOPED_TRACE(tray ? "from the tray" : "from the task bar");
        TrayIcon::SetAvailable(tray);
        frmMain& main = Start();
        ASSERT_TRUE(WaitFor([&] { return main.Activated(); }));
        ASSERT_TRUE(main.TabWindowForm()->isVisible());
        main.cmdMin()->click();
        ASSERT_TRUE(tray ? !main.isVisible() : main.isMinimized());
        ASSERT_FALSE(main.TabWindowForm()->isVisible());

        EXPECT_TRUE(later.AskToFront());
        EXPECT_TRUE(WaitFor([&] { return main.isVisible() && !main.isMinimized(); }));
        EXPECT_FALSE(main.Tray().Shown());
        EXPECT_TRUE(main.TabWindowForm()->isVisible());
        // Closed, the window stays closed.
        main.close();
        EXPECT_TRUE(Send(later.ServerName(), {"front\n"}));
        EXPECT_FALSE(main.isVisible());
        modMain::Shutdown();
        ASSERT_TRUE(modMain::FirstInstance({}));
    }
}

// A request that comes while a chord sounds (inside the playback's own
// waits) brings the window back at once; the strum goes on as without it.
TEST_F(SingleInstanceTest, ARequestDuringPlayBringsTheWindowBackAndThePlayGoesOn) {
    TrayIcon::SetAvailable(true);
    ASSERT_TRUE(modMain::FirstInstance({}));
    frmMain& main = Start();
    main.Key()->Button(2)->click();
    main.ChordExt()->ExtButton(0)->click();
    recorder.Clear();
    main.MIDI()->cmdPlay()->click();
    const std::string alone = Recorded();
    ASSERT_NE(alone, "");

    main.cmdMin()->click();
    ASSERT_FALSE(main.isVisible());
    recorder.Clear();
    bool backWhilePlaying = false;
    AfterNoteOn(2, [&] {
        EXPECT_TRUE(SingleInstance().AskToFront());
        EXPECT_TRUE(WaitFor([&] { return main.isVisible(); }));
        backWhilePlaying = main.Playing();
    });
    main.MIDI()->cmdPlay()->click();
    EXPECT_TRUE(backWhilePlaying);
    EXPECT_FALSE(main.Playing());
    EXPECT_EQ(Recorded(), alone);
    EXPECT_TRUE(main.isVisible());
    EXPECT_FALSE(main.Tray().Shown());
}

// A modal box open (its own event loop) when the program went to the tray
// with it: a request brings back both, the box still the modal one.
TEST_F(SingleInstanceTest, ARequestWithAModalBoxOpenBringsBackTheWindowAndTheBox) {
    TrayIcon::SetAvailable(true);
    ASSERT_TRUE(modMain::FirstInstance({}));
    frmMain& main = Start();
    ASSERT_TRUE(WaitFor([&] { return main.Activated(); }));
    QDialog box(&main);
    box.setWindowModality(Qt::ApplicationModal);
    bool checked = false;
    QTimer::singleShot(0, &box, [&] {
        // What the window manager does: both minimised.
        box.setWindowState(Qt::WindowMinimized);
        main.setWindowState(Qt::WindowMinimized);
        EXPECT_TRUE(main.Tray().Shown());
        EXPECT_TRUE(SingleInstance().AskToFront());
        EXPECT_TRUE(WaitFor([&] { return main.isVisible() && !box.isMinimized(); }));
        EXPECT_FALSE(main.isMinimized());
        EXPECT_TRUE(box.isVisible());
        EXPECT_FALSE(main.Tray().Shown());
        EXPECT_EQ(QApplication::activeModalWidget(), &box);
        checked = true;
        box.done(QDialog::Accepted);
    });
    EXPECT_EQ(box.exec(), QDialog::Accepted);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(main.isVisible());
}

class Program {
public:
    explicit Program(const QProcessEnvironment& env) {
        process.setProcessEnvironment(env);
        process.setProgram(QStringLiteral(QF_PROGRAM));
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    ~Program() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    QProcess process;
};

TEST_F(SingleInstanceTest, TwoRealProcesses) {
    QTemporaryDir runtime, config, data;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    const QString lock = runtime.path() + QStringLiteral("/quillfret-pro.lock");
    const SingleInstance later(lock);

    Program first(env);
    first.process.start();
    ASSERT_TRUE(first.process.waitForStarted());
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(lock) && QFile::exists(later.ServerName()); }, 20000));

    Program second(env);
    second.process.start();
    ASSERT_TRUE(second.process.waitForFinished(20000));
    EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process.exitCode(), 0);
    EXPECT_EQ(first.process.state(), QProcess::Running);

    // The first dies without unlocking and leaves its socket: the next start
    // takes its place and listens there.
    first.process.kill();
    ASSERT_TRUE(first.process.waitForFinished(5000));
    ASSERT_TRUE(QFile::exists(lock));
    ASSERT_TRUE(QFile::exists(later.ServerName()));
    // An earlier version of the program (a lock file of the toolkit's) takes
    // what a killed copy left for a dead holder's, not a live one's.
    const QString copy = lock + QStringLiteral(".copy");
    ASSERT_TRUE(QFile::copy(lock, copy));
    QLockFile earlier(copy);
    earlier.setStaleLockTime(0);
    EXPECT_TRUE(earlier.tryLock(0));
    Program third(env);
    third.process.start();
    ASSERT_TRUE(third.process.waitForStarted());
    ASSERT_TRUE(WaitFor([&] {
        QFile probe(lock);
        return probe.open(QIODevice::ReadOnly) && probe.readLine().trimmed().toLongLong() == third.process.processId();
    }, 20000));
    EXPECT_TRUE(WaitFor([&] { return later.AskToFront(); }, 20000));
    EXPECT_EQ(third.process.state(), QProcess::Running);
}

QString ownFolderName(const QString& temporary) {
    return temporary + QStringLiteral("/quillfret-pro-") + QString::number(::geteuid());
}

bool closedToOthers(const QString& path) {
    struct stat folder {};
    return ::lstat(QFile::encodeName(path).constData(), &folder) == 0 && S_ISDIR(folder.st_mode) &&
           folder.st_uid == ::geteuid() && (folder.st_mode & 0777) == 0700;
}

// The lock lies in the runtime folder where that is this user's and closed
// to others' writing, else in a folder of this user's own in the temporary
// folder, made (or closed) to mode 0700; where even that name is not a
// folder of this user's, there is no lock, and the copy goes on alone.
TEST_F(SingleInstanceTest, TheLockLiesInAFolderOfThisUsersOwn) {
    QTemporaryDir temporary, runtime;
    ASSERT_TRUE(temporary.isValid() && runtime.isValid());
    EnvironmentVariable tmpdir("TMPDIR", QFile::encodeName(temporary.path()));
    EnvironmentVariable xdg("XDG_RUNTIME_DIR", {});
    const QString own = ownFolderName(temporary.path());
    const QByteArray ownPath = QFile::encodeName(own);
    const auto setRuntime = [&](QFileDevice::Permissions mode) {
        QFile::setPermissions(runtime.path(), mode);
        xdg.Set(QFile::encodeName(runtime.path()));
    };
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const auto othersWrite = ownerOnly | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                             QFileDevice::WriteOther | QFileDevice::ExeOther;
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString folder;  // "" for none
    };
    std::vector<Case> cases = {
        {"the runtime folder", [&] { setRuntime(ownerOnly); }, runtime.path()},
        {"a runtime folder others may write in", [&] { setRuntime(othersWrite); }, own},
        {"no runtime folder", [&] { xdg.Set({}); }, own},
        {"a relative runtime folder", [&] { xdg.Set("run"); }, own},
        {"a runtime folder that is not there", [&] { xdg.Set(QFile::encodeName(runtime.path()) + "/gone"); }, own},
        {"its own folder left open to others",
         [&] {
             xdg.Set({});
             ASSERT_EQ(::mkdir(ownPath.constData(), 0777), 0);
             ASSERT_EQ(::chmod(ownPath.constData(), 0777), 0);
         },
         own},
        {"a link in its own folder's place",
         [&] {
             xdg.Set({});
             ASSERT_EQ(::symlink(QFile::encodeName(runtime.path()).constData(), ownPath.constData()), 0);
         },
         QString()},
        {"a file in its own folder's place",
         [&] {
             xdg.Set({});
             QFile file(own);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         },
         QString()},
    };
    // Root's folder, to anyone else (as root, see the test below).
    if (::geteuid() != 0) cases.push_back({"another user's runtime folder", [&] { xdg.Set("/"); }, own});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(own);
        QDir(own).removeRecursively();
        c.arrange();
        const QString expected = c.folder.isEmpty() ? QString() : c.folder + QStringLiteral("/quillfret-pro.lock");
        EXPECT_EQ(SingleInstance::DefaultLockPath(), expected);
        if (c.folder == own) {
            EXPECT_TRUE(closedToOthers(own));
        }
        // This user's copy starts either way; without a lock later starts go
        // on as well.
        EXPECT_TRUE(modMain::FirstInstance({}));
        EXPECT_EQ(SingleInstance().TryLock(), c.folder.isEmpty());
        modMain::Shutdown();
    }
}

// Where the temporary folder is shared (mode 1777) and no runtime folder is
// set, what another user made there (the toolkit's runtime folder under this
// user's name, a lock file of any content, a plain file or a live socket
// under the socket's name, even a folder under this user's own name) keeps
// no copy of this user's from starting, holding its lock in a folder of its
// own when it can have one and being reached there; nothing is sent to the
// other user's socket.
TEST_F(SingleInstanceTest, AnotherUsersFilesInASharedFolderAreNotThisUsers) {
    if (!OtherUser::Possible()) GTEST_SKIP() << "acting as another user needs root";
    const passwd* me = ::getpwuid(::geteuid());
    ASSERT_NE(me, nullptr);
    QTemporaryDir shared;
    ASSERT_TRUE(shared.isValid());
    const QByteArray sharedPath = QFile::encodeName(shared.path());
    ASSERT_EQ(::chmod(sharedPath.constData(), 01777), 0);
    EnvironmentVariable tmpdir("TMPDIR", sharedPath);
    EnvironmentVariable xdg("XDG_RUNTIME_DIR", {});
    const QByteArray lock = sharedPath + "/quillfret-pro.lock";
    const QByteArray socket = sharedPath + "/quillfret-pro.socket";
    const QString own = ownFolderName(shared.path());
    ASSERT_TRUE(OtherUser::MakeFolder(sharedPath + "/runtime-" + me->pw_name));

    const struct {
        const char* name;
        QByteArray lockText;
        bool liveSocket;
        bool ownNameTaken;
    } cases[] = {
        {"an empty lock, a file under the socket's name", "", false, false},
        {"a live process's lock, a live socket", "1\nquillfret-pro\n" + QSysInfo::machineHostName().toUtf8() + "\n", true,
         false},
        {"a dead process's lock, a live socket", "2147483646\nquillfret-pro\n", true, false},
        {"this user's own folder name taken too", "", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QByteArray& path : {lock, socket}) ::unlink(path.constData());
        QDir(own).removeRecursively();
        ASSERT_TRUE(OtherUser::MakeFile(lock, c.lockText));
        std::optional<OthersSocket> others;
        if (c.liveSocket) {
            ASSERT_TRUE(others.emplace(socket).Listening());
        } else {
            ASSERT_TRUE(OtherUser::MakeFile(socket, "not a socket"));
        }
        if (c.ownNameTaken) {
            ASSERT_TRUE(OtherUser::MakeFolder(QFile::encodeName(own)));
        }

        EXPECT_TRUE(modMain::FirstInstance({}));
        SingleInstance later;
        if (c.ownNameTaken) {
            EXPECT_EQ(SingleInstance::DefaultLockPath(), QString());
            EXPECT_TRUE(later.TryLock());
        } else {
            EXPECT_EQ(SingleInstance::DefaultLockPath(), own + QStringLiteral("/quillfret-pro.lock"));
            EXPECT_TRUE(closedToOthers(own));
            EXPECT_FALSE(later.TryLock());
            EXPECT_TRUE(later.AskToFront());
        }
        if (others) {
            EXPECT_EQ(others->Heard(), "");
        }
        modMain::Shutdown();
    }
}

// A runtime folder of another user's is not this user's, nor is a socket of
// another user's beside this user's lock (put there by root): a later start
// sends nothing to it.
TEST_F(SingleInstanceTest, AnotherUsersRuntimeFolderOrSocketIsNotThisUsers) {
    if (!OtherUser::Possible()) GTEST_SKIP() << "acting as another user needs root";
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QByteArray temporaryPath = QFile::encodeName(temporary.path());
    ASSERT_EQ(::chmod(temporaryPath.constData(), 01777), 0);
    EnvironmentVariable tmpdir("TMPDIR", temporaryPath);
    const QByteArray theirs = temporaryPath + "/their-runtime";
    ASSERT_TRUE(OtherUser::MakeFolder(theirs));
    EnvironmentVariable xdg("XDG_RUNTIME_DIR", theirs);
    EXPECT_EQ(SingleInstance::DefaultLockPath(), ownFolderName(temporary.path()) + QStringLiteral("/quillfret-pro.lock"));

    // Held by a copy of this user's that listens nowhere: the socket's name
    // is another user's live socket.
    SingleInstance held(LockPath());
    ASSERT_TRUE(held.TryLock());
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0777), 0);
    OthersSocket others(QFile::encodeName(SocketPath()));
    ASSERT_TRUE(others.Listening());
    SingleInstance later(LockPath());
    EXPECT_FALSE(later.TryLock());
    EXPECT_FALSE(later.AskToFront("launcher_TIME1"));
    EXPECT_EQ(others.Heard(), "");
}

// A first copy that cannot listen (a socket name too long, a folder in the
// socket's place) gives up the lock, and says so: a later start, which could
// not reach it, goes on as a copy of its own rather than end unseen.
TEST_F(SingleInstanceTest, AFirstCopyThatCannotListenLetsLaterStartsGoOn) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QString deep = runtime.path();
    while (deep.size() < 120) deep += QStringLiteral("/deeper");
    ASSERT_TRUE(QDir().mkpath(deep));
    ASSERT_TRUE(QDir().mkpath(runtime.path() + QStringLiteral("/quillfret-pro.socket")));
    EnvironmentVariable xdg("XDG_RUNTIME_DIR", {});
    for (const QString& place : {deep, runtime.path()}) {
        SCOPED_TRACE(place.toStdString());
        ASSERT_EQ(::chmod(QFile::encodeName(place).constData(), 0700), 0);
        xdg.Set(QFile::encodeName(place));
        ASSERT_EQ(SingleInstance::DefaultLockPath(), place + QStringLiteral("/quillfret-pro.lock"));
        EXPECT_TRUE(modMain::FirstInstance({}));
        SingleInstance later;
        EXPECT_TRUE(later.TryLock());
        modMain::Shutdown();
    }
}

}  // namespace
