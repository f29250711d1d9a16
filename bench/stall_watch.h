#pragma once
// The stall watch of the start-up probes (bench/startup.sh), shared so that
// the main window and the toolkit's empty window are watched alike: from
// Start, for two seconds, a timer asking for every millisecond sees how long
// the user-interface thread went without turning to its events. Each such
// gap is counted twice: on the wall clock (what the user waits, the
// machine's own pauses included: a busy machine may not run the thread for
// tens of ms), and in the thread's own processor time (the program's work
// in that gap: what the program can mend).

#include <QObject>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <ctime>

class StallWatch : public QObject {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kWatch = std::chrono::seconds(2);

    double longestMs = 0;  // the longest gap on the wall clock
    double busiestMs = 0;  // the most processor time the thread took in one gap

    void Start() {
        started_ = last_ = Clock::now();
        lastCpu_ = threadCpuMs();
        running_ = true;
        tick_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick_, &QTimer::timeout, this, [this] { tick(); });
        tick_.start(1);
    }
    bool Done() const { return running_ && Clock::now() - started_ > kWatch; }

private:
    static double threadCpuMs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }

    void tick() {
        const Clock::time_point now = Clock::now();
        const double cpu = threadCpuMs();
        longestMs = std::max(longestMs, std::chrono::duration<double, std::milli>(now - last_).count());
        busiestMs = std::max(busiestMs, cpu - lastCpu_);
        last_ = now;
        lastCpu_ = cpu;
        if (now - started_ > kWatch) tick_.stop();
    }

    QTimer tick_;
    Clock::time_point started_, last_;
    double lastCpu_ = 0;
    bool running_ = false;
};
