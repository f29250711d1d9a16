// The built-in synthesizer on a sound server that goes away and comes back,
// as one does on suspend and resume or when a desktop's audio settings
// change: a PulseAudio server of the test's own (a null sink, its own socket
// and runtime folder, no session bus) is killed while the synthesizer sounds
// or while its sound output rests, and started again. The loss is said once,
// in the device error box; Play while the server is still away says nothing
// more; the first Play after its return opens a stream on the server and
// sound reaches its sink (recorded from the sink's monitor). A server that
// only takes nothing for a while (stopped for 2 s) is no loss.
//
// Each way the synthesizer reaches the server is tried: through ALSA's pulse
// plugin, as ALSA's default device on a desktop, and through FluidSynth's own
// PulseAudio driver, where ALSA has no device.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "MidiOutDriver.h"
#include "MidiOutSystem.h"
#include "MidiTestSupport.h"

using namespace miditest;

namespace {

const std::string kTimGM6mb = "/usr/share/sounds/sf2/TimGM6mb.sf2";
const QString kChord = QStringLiteral("40~45~50~55~59~64");

// Lets events run until `done` holds; fails when it still does not after `limitMs`.
::testing::AssertionResult Settle(const std::function<bool()>& done, const char* what, int limitMs = 20000) {
    const QDeadlineTimer giveUp(limitMs);
    while (!done()) {
        if (giveUp.hasExpired()) return ::testing::AssertionFailure() << "waited " << limitMs << " ms for " << what;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(5);
    }
    return ::testing::AssertionSuccess();
}

// A child process of the test's own: its standard output kept when asked
// for, its standard error appended to `log`, ended with the test however the
// test ends (setpriv's parent-death signal). Started with posix_spawn: after
// a QProcess start, ThreadSanitizer no longer sees the test process's own
// locks (Qt's clone runs the child in the parent's memory for a while),
// and every later hand-over between threads looks like a race.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& args, const std::vector<std::string>& env, bool keepOutput,
                 const std::string& log) {
        std::vector<std::string> all = {"setpriv", "--pdeathsig", "KILL", "--"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv, envp;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment = env;
        for (std::string& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);
        int output[2] = {-1, -1};
        if (keepOutput && pipe2(output, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (keepOutput)
            posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        else
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (posix_spawnp(&pid_, "setpriv", &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        if (keepOutput) {
            close(output[1]);
            out_ = output[0];
            fcntl(out_, F_SETFL, O_NONBLOCK);
        }
    }
    ~ChildProcess() {
        Signal(SIGKILL);
        if (pid_ > 0 && !ended_) waitpid(pid_, &status_, 0);
        if (out_ >= 0) close(out_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    bool Running() {
        if (pid_ > 0 && !ended_ && waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
        return pid_ > 0 && !ended_;
    }
    void Signal(int signal) {
        if (Running()) kill(pid_, signal);
    }
    // Waits up to `limitMs` for it to end, taking its output meanwhile; true
    // when it ended with exit code 0.
    bool Succeeded(int limitMs) {
        const QDeadlineTimer giveUp(limitMs);
        while (Running() && !giveUp.hasExpired()) {
            Read();
            QThread::msleep(5);
        }
        Read();
        return ended_ && WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
    }
    // What it has written since the last look.
    QByteArray Read() {
        QByteArray got;
        char buffer[65536];
        ssize_t n = 0;
        while (out_ >= 0 && (n = read(out_, buffer, sizeof buffer)) > 0) got.append(buffer, n);
        kept_ += got;
        return got;
    }
    const QByteArray& Output() const { return kept_; }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool ended_ = false;
    int status_ = 0;
    QByteArray kept_;
};

// A PulseAudio server of the test's own: its socket, runtime folder and home
// in `dir`, one null sink "test", anonymous clients, no session bus (nothing
// else can find it). It runs as whoever runs the test; as root PulseAudio
// only warns.
class PrivateSoundServer {
public:
    explicit PrivateSoundServer(const QString& dir) : dir_(dir.toStdString()) {}

    QByteArray Address() const { return QByteArray::fromStdString("unix:" + dir_ + "/native"); }

    // Starts it and waits until it answers.
    ::testing::AssertionResult Start() {
        server_ = Child({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--realtime=no",
                         "--high-priority=no", "--use-pid-file=no", "--log-target=stderr",
                         "--load=module-null-sink sink_name=test",
                         "--load=module-native-protocol-unix auth-anonymous=1 socket=" + dir_ + "/native"},
                        false);
        const QDeadlineTimer giveUp(20000);
        while (!Tool({"pactl", "info"})) {
            if (!server_->Running() || giveUp.hasExpired())
                return ::testing::AssertionFailure() << "the sound server did not answer (scripts/install-deps installs "
                                                        "pulseaudio): "
                                                     << Said();
            QThread::msleep(20);
        }
        return ::testing::AssertionSuccess();
    }

    void Signal(int signal) {
        if (server_) server_->Signal(signal);
    }

    // Sends `signal` (SIGTERM or SIGKILL) and waits for it to end.
    void Stop(int signal) {
        if (!server_) return;
        server_->Signal(signal);
        const QDeadlineTimer giveUp(20000);
        while (server_->Running() && !giveUp.hasExpired()) QThread::msleep(5);
        server_.reset();  // killed if it is still there
    }

    // Runs a PulseAudio tool against the server: true when it succeeded,
    // with *output its standard output.
    bool Tool(const std::vector<std::string>& args, QByteArray* output = nullptr) const {
        const std::unique_ptr<ChildProcess> tool = Child(args, true);
        const bool succeeded = tool->Succeeded(10000);
        if (output) *output = tool->Output();
        return succeeded;
    }

    bool HasStreams() const { return static_cast<bool>(Streaming()); }
    // The same, saying where not whether the server listed no stream or
    // could not be asked, with what the server and its tools said.
    ::testing::AssertionResult Streaming() const {
        QByteArray streams;
        const bool asked = Tool({"pactl", "list", "short", "sink-inputs"}, &streams);
        if (asked && !streams.trimmed().isEmpty()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << (asked ? "the server lists no stream" : "pactl could not ask the server")
                                             << "; the server and its tools said: " << Said();
    }

    // Records the sink's monitor, raw 16-bit mono, to its standard output.
    std::unique_ptr<ChildProcess> Record() const {
        return Child({"parec", "--raw", "--format=s16le", "--channels=1", "--rate=44100", "--latency-msec=20",
                      "--device=test.monitor"},
                     true);
    }

private:
    std::unique_ptr<ChildProcess> Child(const std::vector<std::string>& args, bool keepOutput) const {
        const std::vector<std::string> env = {
            "PATH=" + qEnvironmentVariable("PATH").toStdString(),
            "HOME=" + dir_,
            "XDG_RUNTIME_DIR=" + dir_,
            "PULSE_RUNTIME_PATH=" + dir_ + "/pulse",
            "PULSE_SERVER=" + Address().toStdString(),
            "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus",
        };
        return std::make_unique<ChildProcess>(args, env, keepOutput, dir_ + "/children.log");
    }

    // The last of what the server and the tools wrote on their standard error.
    std::string Said() const {
        QFile log(QString::fromStdString(dir_ + "/children.log"));
        if (!log.open(QIODevice::ReadOnly)) return "(nothing)";
        return log.readAll().right(4000).toStdString();
    }

    std::string dir_;
    std::unique_ptr<ChildProcess> server_;
};

// The loudest sample recorded so far, of full scale.
class MonitorRecording {
public:
    explicit MonitorRecording(std::unique_ptr<ChildProcess> parec) : parec_(std::move(parec)) {}
    // Samples have come: the recording takes what the sink plays from now
    // on. A monitor joins some time after its recorder starts: up to 2 s
    // when the server has just caught up after a stall.
    bool Running() { return parec_->Started() && Take() > 0; }
    // Takes what has arrived; the number of samples so far.
    size_t Take() {
        pending_ += parec_->Read();
        const qsizetype whole = pending_.size() / 2 * 2;
        for (qsizetype i = 0; i < whole; i += 2) {
            const auto sample = static_cast<int16_t>(static_cast<uint8_t>(pending_[i]) |
                                                     (static_cast<uint8_t>(pending_[i + 1]) << 8));
            peak_ = std::max(peak_, std::abs(sample / 32768.0));
        }
        samples_ += static_cast<size_t>(whole / 2);
        pending_.remove(0, whole);
        return samples_;
    }
    double Peak() const { return peak_; }

private:
    std::unique_ptr<ChildProcess> parec_;
    QByteArray pending_;
    size_t samples_ = 0;
    double peak_ = 0.0;
};

class SoundServerTest : public MidiFixture {
protected:
    using Clock = std::chrono::steady_clock;

    // A server of the test's own, and the built-in synthesizer reaching it
    // through ALSA (`alsaConfig` its configuration) or, with none, through
    // FluidSynth's own PulseAudio driver: loaded, the default guitar chosen,
    // strumming low to high at 0.24 s a step.
    void Open(const char* alsaConfig) {
        if (!std::filesystem::exists(kTimGM6mb)) GTEST_SKIP() << kTimGM6mb << " is not installed";
        ASSERT_TRUE(dir.isValid());
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString alsaConf = dir.filePath(QStringLiteral("asound.conf"));
        {
            QFile conf(alsaConf);
            ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
            conf.write(alsaConfig);
        }
        server.emplace(dir.path());
        ASSERT_TRUE(server->Start());
        alsa.emplace("ALSA_CONFIG_PATH",
                     std::strlen(alsaConfig) ? alsaConf.toLocal8Bit() : QByteArray("/nonexistent/asound.conf"));
        pulse.emplace("PULSE_SERVER", server->Address());
        panel.SetOutput(&synthOut);
        panel.HScroll1()->setValue(5);
        SetSetting("Strum", QStringLiteral("0"));
        ASSERT_TRUE(synthOut.OpenDevice(-1));
        ASSERT_TRUE(WaitUntilLoaded(synthOut));
        ASSERT_TRUE(Errors().empty()) << Errors()[0].toStdString();
        panel.SetSound(25);
    }

    // Plays, and runs `act` 0.3 s into the strum or later, its notes sounding
    // through a stream of the server: 0.3 s after the output is ready, for it
    // may have rested and be starting again as Play begins. The ALSA plugin
    // makes its stream anew after each underrun (a loaded machine's), so the
    // server may list none for a moment: `act` waits for one to be listed.
    ::testing::AssertionResult PlayAndMidway(const std::function<void()>& act) {
        Clock::time_point sounding{};
        bool acted = false;
        ::testing::AssertionResult streaming = ::testing::AssertionFailure() << "not asked";
        QTimer strum;
        QObject::connect(&strum, &QTimer::timeout, [&] {
            if (acted || !panel.IsPlaying() || synthOut.IsLoading()) return;
            if (sounding == Clock::time_point{}) sounding = Clock::now();
            if (Clock::now() - sounding < std::chrono::milliseconds(300)) return;
            streaming = server->Streaming();
            if (!streaming) return;
            acted = true;
            act();
        });
        strum.start(20);
        panel.PlayChord(kChord);
        if (!acted)
            return ::testing::AssertionFailure() << "the strum ended before it was 0.3 s in with a stream on the server ("
                                                 << streaming.message() << ")";
        return ::testing::AssertionSuccess();
    }

    QTemporaryDir dir;
    std::optional<PrivateSoundServer> server;
    std::optional<ScopedEnv> alsa;
    std::optional<ScopedEnv> pulse;
    MidiOutSystem system{{kTimGM6mb}};
    MIDI_OUT synthOut{system};
    ctlMIDI panel;
};

constexpr const char* kAlsaToServer = "pcm.!default { type pulse }\nctl.!default { type pulse }\n";

struct ServerCase {
    const char* name;
    const char* alsaConfig;  // ALSA's configuration: the server as its default device, or none
    int signal;
    bool whileSounding;      // else while the sound output rests
    friend void PrintTo(const ServerCase& c, std::ostream* os) { *os << c.name; }
};

class SoundServerLossTest : public SoundServerTest, public ::testing::WithParamInterface<ServerCase> {};

TEST_P(SoundServerLossTest, TheNextPlayAfterTheServerReturnsSounds) {
    const ServerCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open(c.alsaConfig));
    if (IsSkipped()) return;

    Clock::time_point gone{}, told{};
    prompter.onCall = [&](const RecordingPrompter::Call&) {
        if (told == Clock::time_point{}) told = Clock::now();
    };
    if (c.whileSounding) {
        ASSERT_TRUE(PlayAndMidway([&] {
            server->Stop(c.signal);
            gone = Clock::now();
        }));
    } else {
        EXPECT_TRUE(Settle([&] { return !server->HasStreams(); }, "the sound output to rest"));
        server->Stop(c.signal);
        panel.PlayChord(kChord);
    }
    EXPECT_TRUE(Settle([&] { return !Errors().empty(); }, "the device error box"));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(Errors()[0].startsWith(QStringLiteral("MIDI Device Error|"))) << Errors()[0].toStdString();
    EXPECT_TRUE(Errors()[0].contains(QStringLiteral("The next Play tries again."))) << Errors()[0].toStdString();

    // Still away: Play tries, silently, and says nothing more.
    panel.PlayChord(kChord);
    EXPECT_TRUE(Settle([&] { return !synthOut.IsLoading(); }, "the output to settle"));
    EXPECT_EQ(Errors().size(), 1u);

    ASSERT_TRUE(server->Start());
    const auto back = Clock::now();
    MonitorRecording recording(server->Record());
    ASSERT_TRUE(Settle([&] { return recording.Running(); }, "the recording to run", 10000));
    Clock::time_point ready{};
    QObject::connect(&synthOut, &MIDI_OUT::LoadingEnded, &synthOut, [&] { ready = Clock::now(); });
    bool streamSeen = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { streamSeen = streamSeen || server->HasStreams(); });
    watch.start(100);
    const auto play = Clock::now();
    panel.PlayChord(kChord);
    watch.stop();
    EXPECT_TRUE(streamSeen) << "no stream was opened on the server that came back";
    EXPECT_TRUE(Settle([&] { return recording.Take() && recording.Peak() > 0.05; }, "the strum in the recording", 10000))
        << "loudest sample " << recording.Peak();
    EXPECT_EQ(Errors().size(), 1u);

    // Figures for the record: how soon a loss while sounding was told, and
    // how soon the sound output ran again after Play (the running recording
    // has woken the null sink, which is how a sound card always is; Play
    // comes after the ~2 s the idle sink took to let the recording in).
    using ms = std::chrono::duration<double, std::milli>;
    const double toldMs = c.whileSounding && told > gone ? ms(told - gone).count() : -1.0;
    const double playMs = ms(play - back).count();
    const double readyMs = ready > play ? ms(ready - play).count() : -1.0;
    RecordProperty("told_after_server_gone_ms", std::to_string(toldMs));
    RecordProperty("play_after_server_back_ms", std::to_string(playMs));
    RecordProperty("sound_output_ran_after_play_ms", std::to_string(readyMs));
    std::printf("%s: told %.0f ms after the server went; Play %.0f ms after it came back, its sound output running "
                "%.0f ms after Play; peak %.3f\n",
                c.name, toldMs, playMs, readyMs, recording.Peak());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SoundServerLossTest,
    ::testing::Values(ServerCase{"AlsaPluginKilledWhileSounding", kAlsaToServer, SIGKILL, true},
                      ServerCase{"PulseDriverTerminatedWhileSounding", "", SIGTERM, true},
                      ServerCase{"AlsaPluginKilledWhileResting", kAlsaToServer, SIGKILL, false},
                      ServerCase{"PulseDriverKilledWhileResting", "", SIGKILL, false}),
    [](const ::testing::TestParamInfo<ServerCase>& info) { return std::string(info.param.name); });

// A sound server that takes nothing for a while has not gone (a busy
// machine's does, for seconds): here it is stopped for 2 s mid-strum, and
// nothing is said; the strum goes on through the same stream once it takes
// sound again, and so does the next Play.
TEST_F(SoundServerTest, AServerThatTakesNothingForAWhileHasNotGone) {
    ASSERT_NO_FATAL_FAILURE(Open(kAlsaToServer));
    if (IsSkipped()) return;
    bool resumed = false;
    ASSERT_TRUE(PlayAndMidway([&] {
        server->Signal(SIGSTOP);
        QTimer::singleShot(2000, [&] {
            server->Signal(SIGCONT);
            resumed = true;
        });
    }));
    EXPECT_TRUE(Settle([&] { return resumed; }, "the server to go on"));
    MonitorRecording recording(server->Record());
    ASSERT_TRUE(Settle([&] { return recording.Running(); }, "the recording to run", 10000));
    panel.PlayChord(kChord);
    EXPECT_TRUE(Settle([&] { return recording.Take() && recording.Peak() > 0.05; }, "the strum in the recording", 10000))
        << "loudest sample " << recording.Peak();
    EXPECT_TRUE(Errors().empty()) << Errors()[0].toStdString();
}

}  // namespace
