// The built-in synthesizer on a sound server that goes away and comes back,
// as one does on suspend and resume or when a desktop's audio settings
// change: a PulseAudio server of the test's own (a null sink, its own socket
// and runtime folder, no session bus) is killed while the synthesizer sounds
// or while its sound output rests, and started again. The loss is said once,
// in the device error box; Play while the server is still away says nothing
// more; the first Play after its return opens a stream on the server and
// sound reaches its sink (recorded from the sink's monitor).
//
// Each way the synthesizer reaches the server is tried: through ALSA's pulse
// plugin, as ALSA's default device on a desktop, and through FluidSynth's own
// PulseAudio driver, where ALSA has no device.

#include <sys/prctl.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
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

// A PulseAudio server of the test's own, a child of the test process: its
// socket, runtime folder and home in `dir`, one null sink "test", anonymous
// clients, no session bus (nothing else can find it), and it dies with the
// test. It runs as whoever runs the test; as root PulseAudio only warns.
class PrivateSoundServer {
public:
    explicit PrivateSoundServer(const QString& dir) : dir_(dir) {}
    ~PrivateSoundServer() { Stop(SIGKILL); }

    QByteArray Address() const { return ("unix:" + dir_ + "/native").toLocal8Bit(); }

    // Starts it and waits until it answers.
    ::testing::AssertionResult Start() {
        server_ = Child();
        server_->setProcessChannelMode(QProcess::MergedChannels);
        server_->start(QStringLiteral("pulseaudio"),
                       {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                        QStringLiteral("--realtime=no"), QStringLiteral("--high-priority=no"),
                        QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-target=stderr"),
                        QStringLiteral("--load=module-null-sink sink_name=test"),
                        QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + dir_ +
                            QStringLiteral("/native")});
        if (!server_->waitForStarted())
            return ::testing::AssertionFailure() << "pulseaudio did not start (scripts/install-deps installs it): "
                                                 << server_->errorString().toStdString();
        const QDeadlineTimer giveUp(20000);
        while (!Tool(QStringLiteral("pactl"), {QStringLiteral("info")})) {
            if (server_->state() == QProcess::NotRunning || giveUp.hasExpired())
                return ::testing::AssertionFailure()
                       << "the sound server did not answer: " << server_->readAll().toStdString();
            QThread::msleep(20);
        }
        return ::testing::AssertionSuccess();
    }

    // Sends `signal` (SIGTERM or SIGKILL) and waits for it to end.
    void Stop(int signal) {
        if (!server_ || server_->state() == QProcess::NotRunning) return;
        if (signal == SIGTERM)
            server_->terminate();
        else
            server_->kill();
        if (!server_->waitForFinished(20000)) server_->kill();
        server_->waitForFinished();
    }

    // Runs a PulseAudio tool against the server: true when it succeeded,
    // with *output its standard output.
    bool Tool(const QString& tool, const QStringList& args, QByteArray* output = nullptr) const {
        const std::unique_ptr<QProcess> p = Child();
        p->start(tool, args);
        if (!p->waitForFinished(10000)) {
            p->kill();
            p->waitForFinished();
            return false;
        }
        if (output) *output = p->readAllStandardOutput();
        return p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
    }

    bool HasStreams() const {
        QByteArray streams;
        return Tool(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"),
                                              QStringLiteral("sink-inputs")},
                    &streams) &&
               !streams.trimmed().isEmpty();
    }

    // Records the sink's monitor, raw 16-bit mono, to its standard output.
    std::unique_ptr<QProcess> Record() const {
        std::unique_ptr<QProcess> p = Child();
        p->start(QStringLiteral("parec"), {QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                                           QStringLiteral("--channels=1"), QStringLiteral("--rate=44100"),
                                           QStringLiteral("--latency-msec=20"), QStringLiteral("--device=test.monitor")});
        return p;
    }

private:
    std::unique_ptr<QProcess> Child() const {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        env.insert(QStringLiteral("HOME"), dir_);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_);
        env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), dir_ + QStringLiteral("/pulse"));
        env.insert(QStringLiteral("PULSE_SERVER"), QString::fromLocal8Bit(Address()));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/bus"));
        p->setProcessEnvironment(env);
        // Never outlives the test, whatever ends it.
        p->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        return p;
    }

    QString dir_;
    std::unique_ptr<QProcess> server_;
};

// The loudest sample recorded so far, of full scale.
class MonitorRecording {
public:
    explicit MonitorRecording(std::unique_ptr<QProcess> parec) : parec_(std::move(parec)) {}
    ~MonitorRecording() {
        parec_->kill();
        parec_->waitForFinished();
    }
    bool Started() { return parec_->waitForStarted(); }
    // Takes what has arrived; the number of samples so far.
    size_t Take() {
        pending_ += parec_->readAllStandardOutput();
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
    std::unique_ptr<QProcess> parec_;
    QByteArray pending_;
    size_t samples_ = 0;
    double peak_ = 0.0;
};

struct ServerCase {
    const char* name;
    const char* alsaConfig;  // ALSA's configuration: the server as its default device, or none
    int signal;
    bool whileSounding;      // else while the sound output rests
    friend void PrintTo(const ServerCase& c, std::ostream* os) { *os << c.name; }
};

class SoundServerTest : public MidiFixture, public ::testing::WithParamInterface<ServerCase> {};

TEST_P(SoundServerTest, TheNextPlayAfterTheServerReturnsSounds) {
    const ServerCase& c = GetParam();
    if (!std::filesystem::exists(kTimGM6mb)) GTEST_SKIP() << kTimGM6mb << " is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString alsaConf = dir.filePath(QStringLiteral("asound.conf"));
    {
        QFile conf(alsaConf);
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write(c.alsaConfig);
    }
    PrivateSoundServer server(dir.path());
    ASSERT_TRUE(server.Start());
    const ScopedEnv alsa("ALSA_CONFIG_PATH",
                         std::strlen(c.alsaConfig) ? alsaConf.toLocal8Bit() : QByteArray("/nonexistent/asound.conf"));
    const ScopedEnv pulse("PULSE_SERVER", server.Address());

    MidiOutSystem system({kTimGM6mb});
    MIDI_OUT synthOut(system);
    ctlMIDI panel;
    panel.SetOutput(&synthOut);
    panel.HScroll1()->setValue(5);  // 0.24 s a step
    SetSetting("Strum", QStringLiteral("0"));
    ASSERT_TRUE(synthOut.OpenDevice(-1));
    ASSERT_TRUE(WaitUntilLoaded(synthOut));
    ASSERT_TRUE(Errors().empty()) << Errors()[0].toStdString();
    panel.SetSound(25);

    using Clock = std::chrono::steady_clock;
    Clock::time_point gone{}, told{};
    prompter.onCall = [&](const RecordingPrompter::Call&) {
        if (told == Clock::time_point{}) told = Clock::now();
    };
    if (c.whileSounding) {
        // 0.3 s into the strum, its notes sounding.
        QTimer::singleShot(300, [&] {
            EXPECT_TRUE(server.HasStreams());
            server.Stop(c.signal);
            gone = Clock::now();
        });
        panel.PlayChord(kChord);
    } else {
        EXPECT_TRUE(Settle([&] { return !server.HasStreams(); }, "the sound output to rest"));
        server.Stop(c.signal);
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

    ASSERT_TRUE(server.Start());
    const auto back = Clock::now();
    MonitorRecording recording(server.Record());
    ASSERT_TRUE(recording.Started());

    Clock::time_point ready{};
    QObject::connect(&synthOut, &MIDI_OUT::LoadingEnded, &synthOut, [&] { ready = Clock::now(); });
    bool streamSeen = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { streamSeen = streamSeen || server.HasStreams(); });
    watch.start(100);
    const auto play = Clock::now();
    panel.PlayChord(kChord);
    watch.stop();
    EXPECT_TRUE(streamSeen) << "no stream was opened on the server that came back";
    EXPECT_TRUE(Settle([&] { return recording.Take() && recording.Peak() > 0.05; }, "the strum in the recording", 10000))
        << "loudest sample " << recording.Peak();
    EXPECT_EQ(Errors().size(), 1u);

    // Figures for the record: how soon a loss while sounding was told, and
    // how soon the sound output ran again after Play (a null sink that was
    // idle wakes for a new stream only after up to 2 s; a sound card at once).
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

constexpr const char* kAlsaToServer = "pcm.!default { type pulse }\nctl.!default { type pulse }\n";

INSTANTIATE_TEST_SUITE_P(
    Ways, SoundServerTest,
    ::testing::Values(ServerCase{"AlsaPluginKilledWhileSounding", kAlsaToServer, SIGKILL, true},
                      ServerCase{"PulseDriverTerminatedWhileSounding", "", SIGTERM, true},
                      ServerCase{"AlsaPluginKilledWhileResting", kAlsaToServer, SIGKILL, false},
                      ServerCase{"PulseDriverKilledWhileResting", "", SIGKILL, false}),
    [](const ::testing::TestParamInfo<ServerCase>& info) { return std::string(info.param.name); });

}  // namespace
