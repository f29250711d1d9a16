/*
 * A top-level window that shows a chart canvas inside a frame, with a hidden fretboard widget as
 * the canvas's renderer, two scroll bars to move the canvas, and printing. Layout is kept in twips
 * (frameTwips_, hScrollTwips_, vScrollTwips_) and turned into pixels by place on every change.
 * resizeEvent hands the client size, as outer twips, to Form_Resize. Form_Resize places the frame,
 * then the bars through picFrame_Resize, then sets the scroll ranges. Bar changes move the canvas
 * through canvasPos_ and moveCanvas, and closing the window emits OnUnload once.
 */
#include "frmChart.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "AppFonts.h"
#include "ChartCanvas.h"
#include "ChartPrinter.h"
#include "AppSettings.h"
#include "Prompter.h"
#include "SystemColors.h"
#include "Twips.h"
#include "ctlNeck.h"

namespace {

// Bar thickness in twips: the height of the horizontal bar and the width of the vertical one.
constexpr int kScrollBarSize = 255;
constexpr int kScrollBarInset = 320;  // viewport edge to the vertical bar's left
constexpr int kScrollBarGap = 60;
// One bar unit is one twip of canvas offset (HScroll1_Change, VScroll1_Change), so an arrow click
// moves the canvas 200 twips and a page click 700.
constexpr int kSmallChange = 200;
constexpr int kLargeChange = 700;

// Every bar shares the same steps; its range runs from 0 to max.
QScrollBar* scrollBar(Qt::Orientation orientation, int max, QWidget* parent) {
    auto* bar = new QScrollBar(orientation, parent);
    bar->setRange(0, max);
    bar->setSingleStep(kSmallChange);
    bar->setPageStep(kLargeChange);
    bar->setTracking(false);  // the canvas moves when the thumb is let go
    return bar;
}

// "2", " 3 ": a whole number from 1 to 255; anything else gives 0.
int copiesFromAnswer(const QString& answer) {
    bool ok = false;
    const int n = answer.trimmed().toInt(&ok);
    // The 0 for a bad or out-of-range answer is what makes mnuPrint_Click stop: "0", "256" and
    // "two" all print nothing.
    return ok && n >= 1 && n <= 255 ? n : 0;
}

}  // namespace

frmChart::frmChart(QWidget* parent) : QWidget(parent, Qt::Window) {
    setFont(AppFonts::Tahoma());

    menuBar_ = new QMenuBar(this);
    mnuFile_ = menuBar_->addMenu(QStringLiteral("&File"));
    mnuFile_->setObjectName(QStringLiteral("mnuFile"));
    mnuPrint_ = mnuFile_->addAction(QStringLiteral("&Print"));
    mnuPrint_->setObjectName(QStringLiteral("mnuPrint"));
    mnuFile_->addSeparator()->setObjectName(QStringLiteral("mnusep"));
    mnuFileClose_ = mnuFile_->addAction(QStringLiteral("&Close"));
    mnuFileClose_->setObjectName(QStringLiteral("mnuFileClose"));

    picFrame_ = new QWidget(this);
    picFrame_->setObjectName(QStringLiteral("picFrame"));
    picFrame_->setAutoFillBackground(true);
    QPalette framePalette = picFrame_->palette();
    framePalette.setColor(QPalette::Window, SystemColors::SystemColor(SystemColors::ButtonFace));
    picFrame_->setPalette(framePalette);
    picFrame_->setFocusPolicy(Qt::ClickFocus);
    // The filter on the frame and on the canvas catches wheel events for eventFilter.
    picFrame_->installEventFilter(this);

    picSlide_ = new ChartCanvas(picFrame_);
    picSlide_->setObjectName(QStringLiteral("picSlide"));
    // The fretboard is a hidden child of the canvas; the canvas draws through it once SetRenderer
    // has handed it over.
    Neck_ = new ctlNeck(picSlide_);
    Neck_->setObjectName(QStringLiteral("Neck"));
    Neck_->move(Twips::ToPixels(1680), Twips::ToPixels(240));
    Neck_->setVisible(false);
    picSlide_->SetRenderer(Neck_);
    picSlide_->installEventFilter(this);

    HScroll1_ = scrollBar(Qt::Horizontal, 5000, picFrame_);
    HScroll1_->setObjectName(QStringLiteral("HScroll1"));
    VScroll1_ = scrollBar(Qt::Vertical, 30000, picFrame_);
    VScroll1_->setObjectName(QStringLiteral("VScroll1"));

    // The designed places, until the first resize lays the window out.
    frameTwips_ = QRect(0, 0, 9255, kDesignHeight);
    hScrollTwips_ = QRect(0, 5880, 2775, kScrollBarSize);
    vScrollTwips_ = QRect(8880, 0, kScrollBarSize, 6180);
    // Only the frame is shifted down by the menu bar's height; the bars are children of the frame
    // and are placed in its coordinates.
    place(picFrame_, frameTwips_, menuBar_->sizeHint().height());
    place(HScroll1_, hScrollTwips_);
    place(VScroll1_, vScrollTwips_);
    moveCanvas();

    connect(mnuPrint_, &QAction::triggered, this, &frmChart::mnuPrint_Click);
    connect(mnuFileClose_, &QAction::triggered, this, &frmChart::mnuFileClose_Click);
    connect(HScroll1_, &QScrollBar::valueChanged, this, &frmChart::HScroll1_Change);
    connect(VScroll1_, &QScrollBar::valueChanged, this, &frmChart::VScroll1_Change);

    // The client area at its design size in twips, plus the menu bar's height in pixels.
    const QSize client = Twips::Size(kDesignWidth, kDesignHeight);
    resize(client.width(), client.height() + menuBar_->sizeHint().height());
    Form_Load();
}

void frmChart::Form_Load() {
    picSlide_->SetCanvasWidth(kCanvasWidth);
    mnuPrint_->setEnabled(true);
}

void frmChart::place(QWidget* control, const QRect& twips, int topPixels) {
    // A size the layout makes negative (a window smaller than its bars) is none.
    const QRect pixels = Twips::Rect(twips);
    // For example, a frame whose width comes out at -100 twips gets a width of 0 pixels.
    control->setGeometry(QRect(pixels.topLeft() + QPoint(0, topPixels), pixels.size().expandedTo(QSize(0, 0))));
}

// The twips rectangle last used for one of the three laid-out controls; any other control gets an
// empty QRect.
QRect frmChart::TwipsGeometry(const QWidget* control) const {
    if (control == picFrame_) return frameTwips_;
    if (control == HScroll1_) return hScrollTwips_;
    if (control == VScroll1_) return vScrollTwips_;
    return QRect();
}

int frmChart::ScreenWidth() const {
    // The window's own screen, or the primary one as a fallback; with no screen at all the width
    // is 0.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? Twips::FromPixels(s->geometry().width()) : 0;
}

void frmChart::resizeEvent(QResizeEvent*) {
    const int menuHeight = menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, width(), menuHeight);
    // The allowances are added here so that Form_Resize gets an outer size, and it takes them off
    // again.
    Form_Resize(Twips::FromPixels(width()) + kFrameAllowanceX,
                Twips::FromPixels(height() - menuHeight) + kFrameAllowanceY);
}

void frmChart::Form_Resize(int outerWidth, int outerHeight) {
    frameTwips_ = QRect(0, 0, outerWidth - kFrameAllowanceX, outerHeight - kFrameAllowanceY);
    place(picFrame_, frameTwips_, menuBar_->sizeHint().height());
    picFrame_Resize();
    // Ranges never fall below 0 and reach any canvas height, so the last row
    // of every chart can be scrolled into view.
    HScroll1_->setMaximum(outerWidth >= kNoSidewaysScrollWidth ? 0
                                                               : std::max(0, ScreenWidth() - frameTwips_.width()));
    // For example, a canvas 8000 twips high in a frame 6000 high gives 2300: its last 300 twips
    // pass the frame's bottom edge.
    VScroll1_->setMaximum(std::max(0, picSlide_->CanvasHeight() - frameTwips_.height() + 300));
}

void frmChart::picFrame_Resize() {
    const int w = frameTwips_.width();
    const int h = frameTwips_.height();
    // For a 9000 x 6000 frame, the vertical bar sits at x 8680 and is 5940 high. The horizontal
    // bar sits at y 5685 and is 8680 wide, so it stops where the vertical bar begins.
    vScrollTwips_ = QRect(w - kScrollBarInset, 0, kScrollBarSize, h - kScrollBarGap);
    hScrollTwips_ = QRect(0, h - kScrollBarSize - kScrollBarGap, w - kScrollBarInset, kScrollBarSize);
    place(VScroll1_, vScrollTwips_);
    place(HScroll1_, hScrollTwips_);
}

void frmChart::moveCanvas() {
    // canvasPos_ is held in twips and is converted only here.
    picSlide_->move(Twips::ToPixels(canvasPos_.x()), Twips::ToPixels(canvasPos_.y()));
    // The bars stay above the canvas wherever it moves.
    HScroll1_->raise();
    VScroll1_->raise();
}

void frmChart::HScroll1_Change(int value) {
    // A value of 0 puts the canvas's left edge at kCanvasLeft; a value of 200 moves it 200 twips
    // further left.
    canvasPos_.setX(kCanvasLeft - value);
    moveCanvas();
    // Focus goes back to the frame, so the bar does not keep it after a click.
    picFrame_->setFocus();
}

void frmChart::VScroll1_Change(int value) {
    // A value of v puts the canvas's top at -v twips, so the larger the value, the lower the part
    // of the chart shown.
    canvasPos_.setY(-value);
    moveCanvas();
    picFrame_->setFocus();
}

bool frmChart::eventFilter(QObject* watched, QEvent* event) {
    // The mouse wheel over the chart scrolls it up and down.
    if ((watched == picFrame_ || watched == picSlide_) && event->type() == QEvent::Wheel) {
        // The vertical bar scrolls by its own step, and its valueChanged then moves the canvas.
        // Returning true keeps the wheel from the frame and the canvas.
        QApplication::sendEvent(VScroll1_, event);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmChart::mnuFileClose_Click() { close(); }

void frmChart::closeEvent(QCloseEvent* event) {
    // Closing is never refused.
    event->accept();
    Form_Unload();
}

void frmChart::Form_Unload() {
    // Only the first call emits OnUnload.
    if (unloaded_) return;
    unloaded_ = true;
    emit OnUnload();
}

void frmChart::mnuPrint_Click() {
    // copies stays 0 for a normal chart; only a blank grid asks for a number of pages.
    int copies = 0;
    if (blankGrid_) {
        const std::optional<QString> answer =
            Prompter::Current().Input(QStringLiteral("How many pages?"), QStringLiteral("Pages"), QStringLiteral("1"));
        copies = answer ? copiesFromAnswer(*answer) : 0;
        // A cancelled prompt or an answer outside 1 to 255 ends printing before the dialog opens.
        if (copies == 0) return;
    }
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // With a page count already given, the dialog offers no page range. A chart offers pages 1 to
    // the count its canvas height needs.
    if (copies > 0)
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    else
        dialog.setMinMax(1, ChartPrinter::PageCount(picSlide_->CanvasHeight()));
    Prompter::Current().RunModal(dialog);
    if (dialog.result() != QDialog::Accepted) return;
    // The result is not used here: PrintChart reports its own failure.
    PrintChart(printer, copies);
}

bool frmChart::PrintChart(QPrinter& printer, int copies) {
    // The wait cursor is restored before any failure message is shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString why;
    const bool printed = ChartPrinter::Print(*picSlide_, printer, copies, &why);
    QApplication::restoreOverrideCursor();
    if (printed) return true;
    // The message names the PDF file or the printer, and adds ChartPrinter's reason after a blank
    // line when it gave one.
    QString where = printer.outputFormat() == QPrinter::PdfFormat
                        ? QStringLiteral("The file \"%1\" could not be written.").arg(printer.outputFileName())
                        : QStringLiteral("The printer \"%1\" did not take the job.").arg(printer.printerName());
    if (!why.isEmpty()) where += QStringLiteral("\r\n\r\n") + why;
    Prompter::Current().Message(QStringLiteral("The chart could not be printed.\r\n\r\n") + where,
                                AppSettings::AppTitle(), Prompter::Icon::Exclamation);
    return false;
}
