// Start-up probe for bench/startup.sh (not a benchmark by itself): starts
// the main window exactly as the program does, on the soundfont QF_SOUNDFONT
// names (else the program's own), chooses C and Major at once (as a user's
// first two clicks), watches the user-interface thread for two seconds from
// that first paint, then strums once and prints one line:
//   startup_ms  from the launch (QF_LAUNCH_NS, the wall clock in ns, taken
//               by the script just before it started this process) until
//               the fretboard has painted C Major
//   cpu_ms      the processor time the process had used by then (all its
//               threads; steadier than the wall clock on a busy machine)
//   stall_ms    the longest the user-interface thread went without turning
//               to its events in the two seconds from that paint
//   busy_ms     the most processor time that thread took in one such gap
//               (stall_watch.h)
//   midi_ms     from the launch until the MIDI output could sound (the
//               built-in synthesizer's soundfont loaded), after the first paint
//   rss_mib     resident memory then
//   strum_mib   resident memory after one strum
//   synth       1 when the built-in synthesizer is open

#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "ConsolePrompter.h"
#include "MIDI_OUT.h"
#include "SelectorButton.h"
#include "ctlChordExt.h"
#include "ctlKey.h"
#include "ctlMIDI.h"
#include "ctlNeck.h"
#include "probe_support.h"
#include "stall_watch.h"
#include "startup_clock.h"

namespace {

// Starts the stall watch at the first paint of C Major, noting when that was.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(StallWatch& stalls) : stalls_(stalls) {}
    double paintedAt = -1;
    double cpuAt = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* neck = static_cast<ctlNeck*>(watched);
        // The window's surface goes to the display right after this paint.
        if (event->type() == QEvent::Paint && paintedAt < 0 && !neck->ChordCode().isEmpty()) {
            paintedAt = StartupClock::MsSinceLaunch();
            cpuAt = StartupClock::CpuMs();
            stalls_.Start();
        }
        return false;
    }

private:
    StallWatch& stalls_;
};

}  // namespace

int main(int argc, char** argv) {
    modMain::BeforeApplication(argc, argv);
    QApplication app(argc, argv);
    ConsolePrompter console;  // a failing device says so on the console
    const auto driver = probe::SoundfontDriver();
    frmMain* window = probe::StartMainWindow(driver.get());
    if (!window) return 1;
    frmMain& main = *window;
    StallWatch watch;
    PaintWatch paint(watch);
    main.Neck()->installEventFilter(&paint);
    main.MIDI()->HScroll1()->setValue(9);  // the fastest tempo keeps the strum short
    main.Key()->Button(2)->click();
    main.ChordExt()->ExtButton(0)->click();

    double midiAt = -1, rssAt = 0;
    bool strummed = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (midiAt < 0 && main.MidiOutputOpened() && !main.Output()->IsLoading()) {
            midiAt = StartupClock::MsSinceLaunch();
            rssAt = probe::ResidentMiB();
        }
        if (!watch.Done() || midiAt < 0 || strummed) return;
        strummed = true;
        main.MIDI()->cmdPlay()->click();  // plays C Major, returning when it has rung out
        std::printf(
            "startup_ms=%.1f cpu_ms=%.1f stall_ms=%.1f busy_ms=%.1f midi_ms=%.1f rss_mib=%.1f strum_mib=%.1f synth=%d\n",
                    paint.paintedAt, paint.cpuAt, watch.longestMs, watch.busiestMs, midiAt, rssAt, probe::ResidentMiB(),
                    main.Output()->IsOpen() ? 1 : 0);
        std::fflush(stdout);
        main.close();  // as the user closes it: a quit alone would stop at the tablature window
    });
    poll.start(1);
    const int code = app.exec();
    modMain::Shutdown();
    return code;
}
