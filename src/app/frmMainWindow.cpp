// The window's chrome: the tablature window docked at one of six places and
// following the main window, dragging the borderless main window, the
// buttons that stand in for a title bar, and minimising to the tray (or,
// without a tray, to the task bar).
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include "AppFonts.h"
#include "AppIcon.h"
#include "AppSettings.h"
#include "CarryOn.h"
#include "DockPlaces.h"
#include "FormDrag.h"
#include "ModalBox.h"
#include "Twips.h"
#include "TrayIcon.h"
#include "X11Windows.h"
#include "ctlNeck.h"
#include "frmMain.h"
#include "frmTabWindow.h"

namespace {

const QString kTabWinDock = QStringLiteral("TabWinDock");
// A window's place and size with its frame, as the window system reports
// them now (a window shown again gets its frame only as it appears).
QRect outerGeometry(const QWidget* w) {
    if (const QWindow* window = w->windowHandle()) return window->frameGeometry();
    return w->frameGeometry();
}

// Tells of the application's deactivation (an event the application itself
// receives); a filter of its own, as a filter on the application sees every
// object's events.
class Deactivation : public QObject {
public:
    Deactivation(QObject* parent, std::function<void()> heard) : QObject(parent), heard_(std::move(heard)) {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == qApp && event->type() == QEvent::ApplicationDeactivate) heard_();
        return false;
    }

private:
    std::function<void()> heard_;
};

QPushButton* chromeButton(QWidget* parent, const char* name, const QString& text, const char* tip, int left) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(QLatin1String(tip));
    b->setGeometry(Twips::Rect(left, 0, 240, 240));
    b->setFont(AppFonts::Tahoma(8.25, true));
    b->setFocusPolicy(Qt::NoFocus);
    b->setFlat(true);
    return b;
}

}  // namespace

void frmMain::CreateChrome() {
    // No title bar: the window draws its own buttons and is dragged by its
    // surface and its title.
    setWindowFlag(Qt::FramelessWindowHint, true);
    setWindowIcon(AppIcon::WindowIcon());
    cmdHelp_ = chromeButton(this, "cmdHelp", QStringLiteral("?"), "Help", 1530);
    cmdMin_ = chromeButton(this, "cmdMin", QStringLiteral("_"), "Minimize", 1785);
    cmdExit_ = chromeButton(this, "cmdExit", QStringLiteral("X"), "Exit", 2040);
    cmdOptions_->setToolTip(QStringLiteral("Menu"));
    connect(cmdHelp_, &QPushButton::clicked, this, &frmMain::cmdHelp_Click, Qt::DirectConnection);
    connect(cmdMin_, &QPushButton::clicked, this, &frmMain::cmdMin_Click, Qt::DirectConnection);
    connect(cmdExit_, &QPushButton::clicked, this, &frmMain::cmdExit_Click, Qt::DirectConnection);

    (new FormDrag(this))->AddHandle(lblQF_);

    tray_ = new TrayIcon(this);
    new Deactivation(this, [this] { TrayMenuDeactivated(); });
    connect(tray_, &TrayIcon::RightButtonDown, this, &frmMain::Tray_RightButtonDown, Qt::DirectConnection);
    connect(tray_, &TrayIcon::Activated, this, &frmMain::mnuTrayRestore_Click, Qt::DirectConnection);
    connect(tray_, &TrayIcon::Appeared, this, &frmMain::Tray_Appeared, Qt::DirectConnection);
    connect(tray_, &TrayIcon::Missing, this, &frmMain::Tray_Missing, Qt::DirectConnection);
    connect(tray_, &TrayIcon::Lost, this, &frmMain::Tray_Lost, Qt::DirectConnection);
}

int frmMain::StoredDockPlace() {
    // Compared as text: only "0" to "5" name a place.
    const QString stored = AppSettings::GetSetting(AppSettings::Section(), kTabWinDock, QStringLiteral("0"));
    if (stored.size() == 1 && stored[0] >= QLatin1Char('0') && stored[0] <= QLatin1Char('5'))
        return stored[0].digitValue();
    return DockPlaces::kUpperRight;
}

void frmMain::PlaceTabWindow(int place) {
    if (!TabWindowForm_) return;
    // Inside the work area of the main window's screen, where the chosen
    // place runs past it: the place stays the user's choice.
    const QScreen* screen = this->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const auto dockedAt = [&](const QRect& main, const QRect& tab, const QRect& within) {
        const QPoint at = DockPlaces::DockInside(place, Twips::FromPixels(main), Twips::FromPixels(tab).size(),
                                                 Twips::FromPixels(within)).at;
        return QPoint(Twips::ToPixels(at.x()), Twips::ToPixels(at.y()));
    };
    // In the window system's own pixels while both windows are on it: on a
    // scaled screen the toolkit's places are rounded, and the tablature
    // window would sit a pixel off.
    const auto main = X11Windows::FrameGeometry(this);
    const auto tab = TabWindowForm_->isVisible() ? X11Windows::FrameGeometry(TabWindowForm_) : std::nullopt;
    if (main && tab && screen) {
        const qreal scale = screen->devicePixelRatio();
        const QPoint corner = screen->geometry().topLeft();
        const QRect deviceArea(corner + (area.topLeft() - corner) * scale, area.size() * scale);
        if (X11Windows::MoveFrame(TabWindowForm_, dockedAt(*main, *tab, deviceArea))) return;
    }
    const QPoint pixels = dockedAt(outerGeometry(this), outerGeometry(TabWindowForm_), area);
    // A hidden window is moved through the window system: the toolkit, asked
    // to move a window it still holds minimised (minimised with the main
    // window before it was hidden), restores it first, and so maps it again.
    if (!TabWindowForm_->isVisible() && screen) {
        const QPoint corner = screen->geometry().topLeft();
        if (X11Windows::MoveFrame(TabWindowForm_, corner + (pixels - corner) * screen->devicePixelRatio())) return;
    }
    // Placed by its frame as the window system has it now.
    if (QWindow* window = TabWindowForm_->windowHandle())
        window->setFramePosition(pixels);
    else
        TabWindowForm_->move(pixels);
}

void frmMain::ShowDockCheck(int place) {
    dockChecked_ = place;
    for (QAction* item : mnuDock_)
        if (item) item->setChecked(item->data().toInt() == place);
}

void frmMain::DockTabWindow() {
    CarryOn("frmMain::DockTabWindow")([&] {
        // A hidden window keeps its place and the menu its check.
        if (!TabWindowForm_ || !TabWindowForm_->isVisible()) return;
        const int place = StoredDockPlace();
        PlaceTabWindow(place);
        ShowDockCheck(place);
    });
}

void frmMain::DockItem_Click(int place) {
    // Choosing an item toggles its check; the check follows where the window is.
    ShowDockCheck(dockChecked_);
    AppSettings::SaveSetting(AppSettings::Section(), kTabWinDock, QString::number(place));
    DockTabWindow();
}

void frmMain::DragWindows() {
    // The tablature window follows every move of the main window, shown or
    // not, whoever moves it: the window manager during a drag, or the program.
    CarryOn("frmMain::DragWindows")([&] { PlaceTabWindow(StoredDockPlace()); });
}

void frmMain::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (!unloaded_) DragWindows();
}

void frmMain::cmdMin_Click() {
    Neck_->setFocus();
    // Minimised first, also on the way to the tray, as the task bar would:
    // the window leaves the task bar only once the tray shows the icon. The
    // state change, once the window manager has made it, puts the tablature
    // window away, noting whether it was shown.
    X11Windows::Minimise(this);
}

void frmMain::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || unloaded_) return;
    // Hidden for the tray, the window may still hear of state changes (the
    // window manager forgetting its minimised state): only a restore brings
    // it back from there.
    if (isMinimized())
        Form_Resize(true);
    else if (isVisible())
        Form_Resize(false);
}

void frmMain::Form_Resize(bool minimised) {
    const CarryOn carryOn("frmMain::Form_Resize");
    if (minimised) {
        if (away_) return;
        away_ = true;
        tabWasVisible_ = TabWindowForm_ && TabWindowForm_->isVisible();
        if (TabWindowForm_) TabWindowForm_->hide();
        // An open modal box goes with the window, and comes back with it.
        carryOn([&] { ModalBox::PutAway(); });
        // With a tray the program goes there once it shows the icon; until
        // then, and where there is none, it stays on the task bar, minimised,
        // so that it can always come back.
        carryOn([&] {
            tray_->AddWhereAvailable(AppIcon::Icon(), AppSettings::AppTitle());
        });
        return;
    }
    if (!away_) return;
    away_ = false;
    carryOn([&] { tray_->Delete(); });
    carryOn([&] {
        if (tabWasVisible_ && TabWindowForm_) {
            TabWindowForm_->show();
            DockTabWindow();
        }
    });
    carryOn([&] { ModalBox::BringBack(); });
}

void frmMain::Tray_Appeared() {
    // The icon is there to come back by: the window leaves the task bar.
    // Shown again, the toolkit would put it where it last knew it: it goes
    // back where it is now.
    if (!away_ || unloaded_) return;
    trayPlace_ = X11Windows::FramePosition(this);
    hide();
}

void frmMain::BackInPlace() {
    if (trayPlace_) X11Windows::MoveFrame(this, *trayPlace_);
    trayPlace_.reset();
}

void frmMain::Tray_Missing() {
    // No tray showed the icon: the window stays on the task bar, minimised.
    CarryOn("frmMain::Tray_Missing")([&] { tray_->Delete(); });
}

void frmMain::Tray_Lost() {
    // The tray went with the icon: the window comes back to the task bar,
    // minimised, so that it can always come back.
    CarryOn("frmMain::Tray_Lost")([&] {
        if (!away_ || unloaded_ || isVisible()) return;
        showMinimized();
        BackInPlace();
    });
}

void frmMain::Tray_RightButtonDown() { mnuTray_->popup(QCursor::pos()); }

void frmMain::TrayMenuDeactivated() {
    // The toolkit closes every popup as the application is deactivated, just
    // before this is heard. The deactivation for the main window that went to
    // the tray comes a moment after the window has gone, and may come after a
    // context request from the tray opened the menu: the menu opens again
    // where it was, for the user to pick from or dismiss.
    if (!trayMenuClosedAt_ || unloaded_) return;
    const QPoint at = *trayMenuClosedAt_;
    trayMenuClosedAt_.reset();
    mnuTray_->popup(at);
}

void frmMain::mnuTrayRestore_Click() { RestoreWindow(); }

void frmMain::BringToFront(const QByteArray& startupId) {
    // Start-up shows the window itself; once unloaded it stays closed.
    if (loaded_ && !unloaded_) RestoreWindow(startupId);
}

void frmMain::RestoreWindow(const std::optional<QByteArray>& launchId) {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    BackInPlace();
    raise();
    // A window manager that keeps programs from taking the focus lets the
    // window come before what the user had active only as of the user's
    // click on a launcher; without one it may just mark the window as asking
    // for attention. From the tray menu, the user's click is in the program.
    if (!launchId || !X11Windows::ActivateForLaunch(this, *launchId)) activateWindow();
    // Back with the tablature window, and an open modal box above, which is
    // then the one to be active.
    Form_Resize(false);
    if (QWidget* box = QApplication::activeModalWidget(); launchId && box && box != this)
        X11Windows::ActivateForLaunch(box, *launchId);
}

void frmMain::cmdExit_Click() { close(); }

void frmMain::mnuFileExit_Click() { close(); }

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // The tray menu's place, kept while its closing is being handled.
    if (watched == mnuTray_ && event->type() == QEvent::Hide) {
        trayMenuClosedAt_ = mnuTray_->pos();
        QMetaObject::invokeMethod(this, [this] { trayMenuClosedAt_.reset(); }, Qt::QueuedConnection);
    }
    if (watched != TabWindowForm_ || unloaded_) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::Close:
            event->ignore();
            TabWindowForm_Closed();
            return true;
        case QEvent::Show:
            tabFramePending_ = true;
            break;
        case QEvent::Paint:
        case QEvent::Move:
            // Shown again, the window gets its frame from the window manager
            // only as it appears, and on a busy machine maybe only after its
            // last paint: each paint, and each move (framing moves it), docks
            // it once more, with the frame's size, until it has a frame.
            if (tabFramePending_) {
                QMetaObject::invokeMethod(this, [this] {
                    DockTabWindow();
                    const QWindow* window = TabWindowForm_ ? TabWindowForm_->windowHandle() : nullptr;
                    if (window && !window->frameMargins().isNull()) tabFramePending_ = false;
                }, Qt::QueuedConnection);
            }
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void frmMain::TabWindowForm_Closed() {
    // Closed by the window manager: hidden, as the Window button hides it.
    TabWindowForm_->hide();
    CarryOn("frmMain::TabWindowForm_Closed")([&] { AppSettings::SaveBool(QStringLiteral("TabWindow"), false); });
}
