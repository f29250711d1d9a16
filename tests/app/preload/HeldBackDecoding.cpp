// Not a test: preloaded into a test program (LD_PRELOAD), it holds back for a
// second the first image that a thread other than the main one decodes, as a
// loaded machine may hold back a worker, so that what the worker still has
// to do comes while the process ends. Says so on the error output, and says
// at the end when it held back nothing.

#include <unistd.h>

#include <QImage>
#include <QImageReader>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

std::atomic<int>& heldBack() {
    static std::atomic<int> count{0};
    return count;
}

struct Report {
    ~Report() {
        if (heldBack() == 0) std::fputs("held-back decoding: held back nothing\n", stderr);
    }
} report;

}  // namespace

// Takes the place of the toolkit's own, which does no more than this.
QImage QImageReader::read() {
    if (gettid() != getpid() && heldBack()++ == 0) {
        std::fputs("held-back decoding: the first image decoded off the main thread waits 1 s\n", stderr);
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    QImage image;
    return read(&image) ? image : QImage();
}
