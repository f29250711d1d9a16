// Hand-edited files as a user may leave them: how long the window is held
// and how much memory the process takes at its peak while each is shown
// (messages go to the console).
//   Instrument Select on a "genmidi.txt" of one 10 MB line, and of 128 lines
//   of 80 KB; choosing a chart that holds one line of 1 MB, Move Down in it,
//   and viewing it in the chart window; choosing a chart of 100,000 items,
//   and one of 8 MB of one-letter lines.
// Goal: each under 500 ms (the time is the action and the paint after it),
// and a peak no more than a few MiB over what the process held before, but
// for what the items of a large chart take in the lists (some 70 MiB for
// 100,000).
// Counters:
//   peak_MiB  how far the process's peak resident memory rose, over what it
//             held before the benchmark made its windows and read the file
//             (the file itself is written before)

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include "AppFonts.h"
#include "ChartFile.h"
#include "ConsolePrompter.h"
#include "PrivateEnvironment.h"
#include "clsChart.h"
#include "ctlChartControls.h"
#include "frmChart.h"
#include "frmMaint.h"

namespace {

QTemporaryDir* gDir = nullptr;

long statusKiB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').first().toLong();
    return 0;
}

// Resets the peak to what is resident now (Linux 4.0 on), and says what that is.
long startPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
    return statusKiB("VmRSS:");
}

// The peak from its making to the end of the benchmark.
class Peak {
public:
    explicit Peak(benchmark::State& state) : state_(state), before_(startPeak()) {}
    ~Peak() { state_.counters["peak_MiB"] = (statusKiB("VmHWM:") - before_) / 1024.0; }
    Peak(const Peak&) = delete;
    Peak& operator=(const Peak&) = delete;

private:
    benchmark::State& state_;
    long before_;
};

QString writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = gDir->filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
    return path;
}

QByteArray oneLongLine() { return QByteArray(10 * 1024 * 1024, 'x') + "\r\n"; }

QByteArray wideLines() {
    QByteArray bytes;
    for (int i = 0; i < 128; ++i) bytes += QByteArray(80 * 1024, 'a' + i % 26) + "\r\n";
    return bytes;
}

// Instrument Select: the list read and shown, until it has painted.
void instrumentSelect(benchmark::State& state, const QByteArray& bytes) {
    const QString path = writeFile(QStringLiteral("genmidi.txt"), bytes);
    const Peak peak(state);
    for (auto _ : state) {
        {
            frmMaint form(nullptr);
            form.LoadSounds(path, 25);
            form.show();
            form.repaint();
            QCoreApplication::processEvents();
            state.PauseTiming();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void BM_InstrumentSelectOneLongLine(benchmark::State& state) { instrumentSelect(state, oneLongLine()); }
void BM_InstrumentSelectWideLines(benchmark::State& state) { instrumentSelect(state, wideLines()); }

// A chart whose second item is one line of 1 MB.
void writeLongLineChart() {
    const QString folder = ChartFile::ChartFolder();
    ChartFile::EnsureFolder(folder);
    QByteArray bytes = "DESC:\r\nChord: A Major (1)~0,6,0,0,2,1,2,2,2,3,0,0\r\n";
    bytes += "Verse: " + QByteArray(1024 * 1024, 'v') + "\r\n";
    bytes += "Chord: E Major (1)~0,0,2,2,2,3,1,1,0,0,0,0\r\n";
    ChartFile::WriteBytes(ChartFile::PathOf(folder, QStringLiteral("Long")), bytes);
    ChartFile::WriteBytes(ChartFile::PathOf(folder, QStringLiteral("Short")), "DESC:\r\nChord: C~0\r\n");
}

// Charts of many lines: 100,000 chords, and 8 MB of one-letter items.
void writeManyLineCharts() {
    const QString folder = ChartFile::ChartFolder();
    ChartFile::EnsureFolder(folder);
    QByteArray chords = "DESC:\r\n";
    for (int i = 0; i < 100000; ++i) chords += "Chord: A Minor (1)~0,6,0,0,2,2,2,3,1,1,0,0\r\n";
    ChartFile::WriteBytes(ChartFile::PathOf(folder, QStringLiteral("Many")), chords);
    QByteArray letters;
    while (letters.size() < 8 * 1024 * 1024 - 3) letters += "a\r\n";
    ChartFile::WriteBytes(ChartFile::PathOf(folder, QStringLiteral("Letters")), letters);
}

// The item list as the tablature window shows it beside the panel.
struct Panel {
    Panel() {
        items.setFont(AppFonts::Tahoma());
        items.resize(220, 300);
        items.show();
        panel.show();
        panel.SetLstItems(&items);
        panel.SetInitialized(true);
    }
    void paint() {
        items.repaint();
        panel.repaint();
        QCoreApplication::processEvents();
    }
    ctlChartControls panel;
    QListWidget items;
};

// Choosing the chart, from a short one.
void chooseChart(benchmark::State& state, const QString& name) {
    writeLongLineChart();
    writeManyLineCharts();
    const Peak peak(state);
    Panel p;
    for (auto _ : state) {
        state.PauseTiming();
        p.panel.SelectChart(QStringLiteral("Short"));
        p.paint();
        state.ResumeTiming();
        p.panel.SelectChart(name);
        p.paint();
    }
}

void BM_ChooseLongLineChart(benchmark::State& state) { chooseChart(state, QStringLiteral("Long")); }
void BM_Choose100000ItemChart(benchmark::State& state) { chooseChart(state, QStringLiteral("Many")); }
void BM_ChooseChartOfOneLetterLines(benchmark::State& state) { chooseChart(state, QStringLiteral("Letters")); }

void BM_MoveDownPastLongLine(benchmark::State& state) {
    writeLongLineChart();
    const Peak peak(state);
    Panel p;
    p.panel.SelectChart(QStringLiteral("Long"));
    p.paint();
    for (auto _ : state) {
        state.PauseTiming();
        p.panel.SelectItem(0);
        p.paint();
        state.ResumeTiming();
        p.panel.cmdUpDown(1)->click();
        p.paint();
        state.PauseTiming();
        p.panel.cmdUpDown(0)->click();  // back, for the next round
        state.ResumeTiming();
    }
}

void BM_ViewLongLineChart(benchmark::State& state) {
    writeLongLineChart();
    const QString path = ChartFile::PathOf(ChartFile::ChartFolder(), QStringLiteral("Long"));
    const Peak peak(state);
    for (auto _ : state) {
        QPointer<clsChart> viewer = new clsChart();
        viewer->ShowChart(path, QStringLiteral("Long"));
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (viewer && viewer->ChartForm()) viewer->ChartForm()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

}  // namespace

int main(int argc, char** argv) {
    PrivateEnvironment environment;  // never the user's own settings or data
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    AppFonts::RegisterAppFonts();
    ConsolePrompter prompter;
    QTemporaryDir dir;
    gDir = &dir;

    for (const auto& [name, fn] : {std::pair{"BM_InstrumentSelectOneLongLine", &BM_InstrumentSelectOneLongLine},
                                   std::pair{"BM_InstrumentSelectWideLines", &BM_InstrumentSelectWideLines},
                                   std::pair{"BM_ChooseLongLineChart", &BM_ChooseLongLineChart},
                                   std::pair{"BM_MoveDownPastLongLine", &BM_MoveDownPastLongLine},
                                   std::pair{"BM_ViewLongLineChart", &BM_ViewLongLineChart},
                                   std::pair{"BM_Choose100000ItemChart", &BM_Choose100000ItemChart},
                                   std::pair{"BM_ChooseChartOfOneLetterLines", &BM_ChooseChartOfOneLetterLines}})
        benchmark::RegisterBenchmark(name, fn)->Iterations(3)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
