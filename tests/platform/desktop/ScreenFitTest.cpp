// Windows fitted into the available area of the main window's screen.

#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "QtPrinters.h"
#include "ScreenFit.h"

namespace {

// One fitting case: the window's frame, the available area it must fit into and the frame Fitted
// should return; the name is printed with any mismatch.
struct FitCase {
    const char* name;
    QRect frame;
    QRect area;
    QRect fitted;
};

// Areas of 1280 x 800 and 1024 x 768 screens less a 32-pixel panel, and of a
// second screen to the right of the first.
const QRect kWide(0, 0, 1280, 768);
// Its top at 32 leaves the panel above this area; kWide's height of 768 out of 800 leaves the
// panel below.
const QRect kSmall(0, 32, 1024, 736);
// Starts where kWide ends, so a frame lying wholly on the first screen is outside this area.
const QRect kSecond(1280, 0, 1024, 768);

// A frame that sticks out is moved back by its overshoot. At y 300, a 608-tall frame ends at 908,
// past 768, so it goes to 768 - 608 = 160. At x 900, a 636-wide frame ends at 1536, past 1024, so
// x becomes 388. A side longer than the area is cut to it and set at the area's edge. An empty
// area leaves the frame alone.
TEST(ScreenFit, FitsAFrameIntoTheArea) {
    const FitCase cases[] = {
        {"fits: keeps its place and size", QRect(100, 100, 636, 608), kWide, QRect(100, 100, 636, 608)},
        {"touching every edge", QRect(0, 0, 1280, 768), kWide, QRect(0, 0, 1280, 768)},
        {"too low: moved up", QRect(400, 300, 636, 608), kWide, QRect(400, 160, 636, 608)},
        {"above the area: moved down", QRect(300, 0, 636, 608), kSmall, QRect(300, 32, 636, 608)},
        {"off to the right: moved in", QRect(900, 50, 636, 480), kSmall, QRect(388, 50, 636, 480)},
        {"off to the left: moved in", QRect(-200, 50, 636, 480), kSmall, QRect(0, 50, 636, 480)},
        {"off at the lower right: moved in both ways", QRect(1000, 700, 456, 248), kWide,
         QRect(824, 520, 456, 248)},
        {"too tall: as tall as the area", QRect(100, 100, 636, 900), kSmall, QRect(100, 32, 636, 736)},
        {"too large: the whole area", QRect(-50, -50, 2000, 1000), kSmall, kSmall},
        {"on the first screen, for the second: moved onto it", QRect(400, 100, 636, 608), kSecond,
         QRect(1280, 100, 636, 608)},
        {"on the second screen: kept", QRect(1500, 100, 636, 608), kSecond, QRect(1500, 100, 636, 608)},
        {"no area known: left alone", QRect(3000, 3000, 636, 608), QRect(), QRect(3000, 3000, 636, 608)},
    };
    for (const FitCase& c : cases) EXPECT_EQ(ScreenFit::Fitted(c.frame, c.area), c.fitted) << c.name;
}

// The offscreen screen, with a main window shown on it.
class ScreenFitPlace : public ::testing::Test {
protected:
    // A failed assert here stops the test before its body runs, so no test uses a null screen_.
    void SetUp() override {
        screen_ = QGuiApplication::primaryScreen();
        ASSERT_NE(screen_, nullptr);
        area_ = screen_->availableGeometry();
        // With no frame, the main window's frame is just its 264 x 451 size, which the corner
        // placements below count on.
        main_.setWindowFlag(Qt::FramelessWindowHint);
        main_.resize(264, 451);
    }
    void showMainAt(QPoint topLeft) {
        main_.move(topLeft);
        main_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main_));
    }
    // True only when the whole frame, title bar included, lies in the area.
    bool inside(const QWidget& window) const { return area_.contains(window.frameGeometry()); }

    QScreen* screen_ = nullptr;
    QRect area_;
    QWidget main_;
};

TEST_F(ScreenFitPlace, AWindowWithoutAPlaceOpensOverTheMainWindowAtItsOwnSize) {
    // Half of 264 x 451, rounded down, taken off the centre: this sets the main window in the
    // middle of the area.
    showMainAt(area_.center() - QPoint(132, 225));
    QWidget viewer;
    viewer.resize(300, 200);
    ScreenFit::Place(&viewer, &main_);
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    EXPECT_EQ(viewer.size(), QSize(300, 200));
    EXPECT_LE((viewer.frameGeometry().center() - main_.frameGeometry().center()).manhattanLength(), 40);
    EXPECT_TRUE(inside(viewer)) << ::testing::PrintToString(viewer.frameGeometry()) << " in " << ::testing::PrintToString(area_);
}

TEST_F(ScreenFitPlace, NearTheCornerItIsMovedIn) {
    // bottomRight is the last pixel, so stepping 263 and 450 back puts the main window's last
    // column and row on the area's: it fills the lower right corner.
    showMainAt(area_.bottomRight() - QPoint(263, 450));
    QWidget viewer;
    // Centred over a main window in the corner, a viewer half the area's size would reach past the
    // right and bottom edges.
    viewer.resize(area_.width() / 2, area_.height() / 2);
    const QSize own = viewer.size();
    ScreenFit::Place(&viewer, &main_);
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    EXPECT_EQ(viewer.size(), own);
    EXPECT_TRUE(inside(viewer)) << ::testing::PrintToString(viewer.frameGeometry()) << " in " << ::testing::PrintToString(area_);
}

TEST_F(ScreenFitPlace, ATallerWindowIsMadeSmaller) {
    showMainAt(area_.topLeft());
    QWidget help;
    // Half as wide fits; 300 pixels taller than the area cannot, so only the height may change.
    help.resize(area_.width() / 2, area_.height() + 300);
    ScreenFit::Place(&help);  // no parent, nothing active: the screen it is on
    help.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    EXPECT_EQ(help.width(), area_.width() / 2);
    EXPECT_LT(help.height(), area_.height());
    EXPECT_TRUE(inside(help)) << ::testing::PrintToString(help.frameGeometry()) << " in " << ::testing::PrintToString(area_);
}

TEST_F(ScreenFitPlace, AWindowPlacedByItsCodeKeepsItsPlaceWhereItFits) {
    showMainAt(area_.topLeft());
    QWidget viewer;
    viewer.resize(200, 150);
    // This place is set before Place and lies within the area, so it is expected to be kept.
    viewer.move(area_.topLeft() + QPoint(100, 80));
    ScreenFit::Place(&viewer, &main_);
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    EXPECT_EQ(viewer.frameGeometry().topLeft(), area_.topLeft() + QPoint(100, 80));
    EXPECT_EQ(viewer.size(), QSize(200, 150));
}

TEST_F(ScreenFitPlace, AKeptDialogIsFittedAtEveryShowing) {
    showMainAt(area_.bottomRight() - QPoint(263, 450));
    QDialog box(&main_);  // over its parent, the main window
    box.setFixedSize(440, 200);
    ScreenFit::Keep(&box);
    ScreenFit::Keep(&box);  // once is enough; twice changes nothing
    for (int showing = 0; showing < 2; ++showing) {
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        EXPECT_TRUE(inside(box)) << "showing " << showing << ": " << ::testing::PrintToString(box.frameGeometry()) << " in " << ::testing::PrintToString(area_);
        // Off the screen while hidden: the next showing brings it back.
        box.hide();
        // Past the bottom-right corner, the whole box lies outside the area.
        box.move(area_.bottomRight() + QPoint(100, 100));
    }
    // Fitting at both showings left the fixed size unchanged.
    EXPECT_EQ(box.size(), QSize(440, 200));
}

}  // namespace
