// The toolkit's empty window, timed as startup_probe times the main window
// (bench/startup.sh): from the launch (QF_LAUNCH_NS) to its first paint,
// then its stalls in the two seconds from then, watched as the main
// window's are (stall_watch.h). The yardstick for the machine the benchmark
// runs on; prints
//   startup_ms=... cpu_ms=... stall_ms=... busy_ms=...

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "stall_watch.h"
#include "startup_clock.h"

namespace {

class EmptyWindow : public QWidget {
public:
    double paintedAt = -1, cpuAt = 0;
    StallWatch stalls;

protected:
    void paintEvent(QPaintEvent*) override {
        if (paintedAt >= 0) return;
        paintedAt = StartupClock::MsSinceLaunch();
        cpuAt = StartupClock::CpuMs();
        stalls.Start();
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    EmptyWindow window;
    window.resize(264, 451);
    window.show();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!window.stalls.Done()) return;
        std::printf("startup_ms=%.1f cpu_ms=%.1f stall_ms=%.1f busy_ms=%.1f\n", window.paintedAt, window.cpuAt,
                    window.stalls.longestMs, window.stalls.busiestMs);
        std::fflush(stdout);
        QApplication::quit();
    });
    poll.start(10);
    return app.exec();
}
