/*
 * Builds a borderless splash window of fixed size with three white labels over a painted picture:
 * a dark background with a stretch of fretboard along the bottom. WaitDrawn lets the caller block,
 * handling no input, until the window is first exposed or a time limit passes. Mouse tracking is
 * on, so any pointer movement over the window closes it.
 */
#include "frmSplash.h"

#include <QEventLoop>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "AppFonts.h"
#include "AppInfo.h"
#include "AppSettings.h"
#include "Twips.h"

namespace {

// The window size in twips, turned into pixels by Twips::Size. The painting below uses the same
// units.
constexpr int kWidthTwips = 5400;
constexpr int kHeightTwips = 2700;

QLabel* makeLabel(QWidget* parent, const QString& text, const QFont& font, const QRect& twips) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setGeometry(Twips::Rect(twips));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(pal);
    return label;
}

}  // namespace

frmSplash::frmSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(AppSettings::AppTitle());
    setFixedSize(Twips::Size(kWidthTwips, kHeightTwips));
    setMouseTracking(true);
    // The label rectangles are given in twips and converted inside makeLabel.
    labels_[0] = makeLabel(this, AppSettings::AppTitle(), AppFonts::Tahoma(20, true), QRect(360, 420, 4800, 600));
    labels_[1] = makeLabel(this, AppInfo::VersionText(), AppFonts::Tahoma(9), QRect(390, 1050, 2400, 300));
    labels_[2] = makeLabel(this, QStringLiteral("Chords, scales and charts for the guitar"), AppFonts::Tahoma(9),
                           QRect(390, 1380, 4800, 300));
}

// Returns false at once if the splash is hidden or has no native window. If it is already exposed,
// repaint() paints it synchronously and the method returns true.
bool frmSplash::WaitDrawn(int patienceMs) {
    QWindow* window = windowHandle();
    if (!isVisible() || !window) return false;
    if (window->isExposed()) {
        repaint();
        return true;
    }
    {
        // The window's first exposure paints it and sends the picture to the
        // screen (the toolkit paints an exposed window at once); a mouse move
        // over it meanwhile waits until after.
        QEventLoop wait;
        QTimer deadline;
        deadline.setSingleShot(true);
        connect(&deadline, &QTimer::timeout, &wait, &QEventLoop::quit);
        struct ExposeWatch : QObject {
            QEventLoop* loop;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Expose) loop->quit();
                return false;
            }
        } watch;
        watch.loop = &wait;
        window->installEventFilter(&watch);
        deadline.start(patienceMs);
        // If the splash is destroyed while the nested loop runs, self turns null and the method
        // returns before touching window or watch again.
        const QPointer<frmSplash> self(this);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
        if (!self) return false;
        window->removeEventFilter(&watch);
    }
    // Exposed, it has been painted and its picture sent.
    return window->isExposed();
}

void frmSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(24, 28, 36));
    // A stretch of fretboard along the bottom: six strings over a few frets.
    p.scale(1.0 / Twips::kPerPixel, 1.0 / Twips::kPerPixel);
    const QRect board(0, 1860, kWidthTwips, 660);
    p.fillRect(board, QColor(92, 58, 34));
    p.setPen(QPen(QColor(200, 200, 205), 30));
    // Fret lines fall at x = 300, 1200, 2100, 3000, 3900 and 4800, six in all, since 5700 would
    // pass the width.
    for (int x = 300; x < kWidthTwips; x += 900) p.drawLine(x, board.top(), x, board.bottom());
    for (int s = 0; s < 6; ++s) {
        // Strings sit at y = 1920 + 108·s, from 1920 to 2460. The pen grows from 12 to 32 twips,
        // so lower strings are drawn thicker.
        const int y = board.top() + 60 + s * 108;
        p.setPen(QPen(QColor(230, 226, 214), 12 + 4 * s));
        p.drawLine(0, y, kWidthTwips, y);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 40, 40));
    // Each dot sits midway between two fret lines, for example x = 750 between 300 and 1200. The
    // red dot is on the third string from the top.
    p.drawEllipse(QPoint(750, board.top() + 60 + 2 * 108), 70, 70);
    p.setBrush(QColor(20, 20, 20));
    p.drawEllipse(QPoint(1650, board.top() + 60 + 4 * 108), 70, 70);
    p.drawEllipse(QPoint(2550, board.top() + 60 + 3 * 108), 70, 70);
}

// Mouse tracking, set in the constructor, makes this fire on any move without a button held down.
void frmSplash::mouseMoveEvent(QMouseEvent*) { close(); }
