#include "TrayIcon.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>
#include <QWindow>

#include "AppLog.h"
#include "X11Windows.h"

namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
constexpr int kLookMs = 100;

std::optional<bool>& chosenAvailability() {
    static std::optional<bool> available;
    return available;
}

QDBusMessage watcherProperty(const QString& name) {
    QDBusMessage get = QDBusMessage::createMethodCall(kWatcher, kWatcherPath,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << kWatcher << name;
    return get;
}

// What the status-notifier watcher (a panel's tray that talks over D-Bus)
// answered when asked whether a host shows its icons.
using Watcher = TrayIcon::Watcher;
Watcher watcherFrom(const QDBusMessage& reply) {
    if (reply.type() == QDBusMessage::ReplyMessage)
        return !reply.arguments().isEmpty() && qvariant_cast<QDBusVariant>(reply.arguments().first()).variant().toBool()
                   ? Watcher::HostRegistered
                   : Watcher::NoHost;
    const QString error = reply.errorName();
    if (error == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
        error == QLatin1String("org.freedesktop.DBus.Error.Timeout"))
        return Watcher::Silent;
    if (error == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
        error == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return Watcher::Absent;
    return Watcher::NoHost;
}

// The toolkit's window for an icon it embeds in a tray, if it made one.
QWidget* embeddedIconWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QSystemTrayIconSys")) return w;
    return nullptr;
}

}  // namespace

TrayIcon::TrayIcon(QObject* parent) : QObject(parent) {
    look_.setInterval(kLookMs);
    connect(&look_, &QTimer::timeout, this, &TrayIcon::lookForIcon);
}

TrayIcon::~TrayIcon() { Delete(); }

bool TrayIcon::answers(Watcher watcher) {
    // A tray that does not answer is no tray: the toolkit's own calls would
    // wait for it.
    return watcher != Watcher::Silent && QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::SetAvailable(std::optional<bool> available) { chosenAvailability() = available; }

void TrayIcon::AddWhereAvailable(const QIcon& icon, const QString& tip) {
    if (chosenAvailability()) {
        if (*chosenAvailability()) return add(icon, tip, Watcher::Absent);
        emit Missing();
        return;
    }
    if (icon_) return add(icon, tip, Watcher::Absent);  // how it is shown is settled
    askedIcon_ = icon;
    askedTip_ = tip;
    if (question_) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return answered(Watcher::Absent);
    // The watcher is asked once for both: whether there is a tray, and how it
    // takes the icon. Not waited for: a loaded panel may take a while, and
    // one whose process is stopped never answers, while the toolkit's own
    // question, made before it chooses how to show an icon, would wait 25 s.
    // Until the answer the window stays on the task bar.
    question_ = new QDBusPendingCallWatcher(
        bus.asyncCall(watcherProperty(QStringLiteral("IsStatusNotifierHostRegistered")), kAppearMs), this);
    connect(question_, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        question_ = nullptr;
        answered(watcherFrom(call->reply()));
    });
}

void TrayIcon::answered(Watcher watcher) {
    if (answers(watcher)) return add(askedIcon_, askedTip_, watcher);
    // Said on standard error: otherwise a window left on the task bar of a
    // desktop with a tray would not say why.
    if (watcher == Watcher::Silent)
        qCWarning(AppLog::Category(), "The tray did not answer within %d ms: the window stays on the task bar",
                  kAppearMs);
    else if (watcher == Watcher::HostRegistered)
        qCWarning(AppLog::Category(),
                  "The panel's tray is there, but the toolkit finds no tray: the window stays on the task bar");
    emit Missing();
}

void TrayIcon::add(const QIcon& icon, const QString& tip, Watcher watcher) {
    if (!icon_) {
        onScreen_ = false;
        statusNotifier_ = !chosenAvailability() && watcher == Watcher::HostRegistered;
        watchHost();
        icon_ = new QSystemTrayIcon(this);
        icon_->setObjectName(QStringLiteral("TrayIcon"));
        // Such a host shows the menu itself, from what the icon exports.
        if (statusNotifier_ && menu_) icon_->setContextMenu(menu_);
        connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            // The context request is the right-button press; clicks and
            // double clicks open nothing, but for a status-notifier host's
            // activation.
            if (reason == QSystemTrayIcon::Context) emit RightButtonDown();
            if (reason == QSystemTrayIcon::Trigger && statusNotifier_) emit Activated();
        });
    }
    icon_->setIcon(icon);
    icon_->setToolTip(tip);
    icon_->show();
    keepReachable();
    if (onScreen_) return;
    if (chosenAvailability()) {
        // Decided by the caller: there is nothing to wait for.
        if (*chosenAvailability()) found();
        return;
    }
    looked_ = 0;
    look_.start();
    lookForIcon();
}

void TrayIcon::watchHost() {
    // Made with the first icon, not with the tray object: connecting to the
    // session bus would delay the main window's first paint.
    if (hostWatch_) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    // A panel's tray that talks over D-Bus goes with its watcher's name.
    hostWatch_ = new QDBusServiceWatcher(kWatcher, bus, QDBusServiceWatcher::WatchForUnregistration, this);
    connect(hostWatch_, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        if (!icon_ || !statusNotifier_) return;
        if (onScreen_) return lost();
        // Gone while the icon was still being confirmed: it will never
        // show it, and an answer still on its way must not put the
        // program into a tray that is no more.
        qCWarning(AppLog::Category(), "The tray went before it showed the icon: the window stays on the task bar");
        Delete();
        emit Missing();
    });
}

void TrayIcon::lookForIcon() {
    if (!icon_) return look_.stop();
    if (onScreen_) {
        // The tray that embedded the icon has gone once the icon's window
        // is back on the screen's root, or the toolkit has put it away.
        QWidget* embedded = embeddedIconWindow();
        if (!embedded || !X11Windows::Embedded(embedded)) lost();
        return;
    }
    if (++looked_ > TrayIcon::kAppearMs / kLookMs) {
        look_.stop();
        qCWarning(AppLog::Category(), "The tray did not show the icon within %d ms: the window stays on the task bar",
                  TrayIcon::kAppearMs);
        emit Missing();
        return;
    }
    if (QWidget* embedded = embeddedIconWindow()) {
        // A tray that embeds icons has it once the icon's window is inside
        // the tray's, on the screen. The right button's menu is then the
        // program's own to open.
        if (statusNotifier_) icon_->setContextMenu(nullptr);
        statusNotifier_ = false;
        if (X11Windows::EmbeddedAndViewable(embedded)) found();
        return;
    }
    if (statusNotifier_) askHost();
}

void TrayIcon::askHost() {
    if (asking_) return;
    asking_ = true;
    auto* call = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(watcherProperty(QStringLiteral("RegisteredStatusNotifierItems"))),
        this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this, call] {
        call->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *call;
        if (reply.isError() || !icon_ || onScreen_) {
            asking_ = false;
            return;
        }
        // Each item is its connection's name (and the object's path); the
        // toolkit registers ours from a connection of its own, so the items
        // are told by the process behind them.
        QStringList services;
        for (const QString& item : reply.value().variant().toStringList())
            if (const QString service = item.section(QLatin1Char('/'), 0, 0); !service.isEmpty()) services << service;
        askOwners(services);
    });
}

void TrayIcon::askOwners(const QStringList& services) {
    if (services.isEmpty()) {
        asking_ = false;
        return;
    }
    QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                      QStringLiteral("/org/freedesktop/DBus"),
                                                      QStringLiteral("org.freedesktop.DBus"),
                                                      QStringLiteral("GetConnectionUnixProcessID"));
    ask << services.first();
    auto* call = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(ask), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this, call, rest = services.mid(1)] {
        call->deleteLater();
        const QDBusPendingReply<uint> reply = *call;
        if (!icon_ || onScreen_) {
            asking_ = false;
            return;
        }
        if (!reply.isError() && reply.value() == static_cast<uint>(QCoreApplication::applicationPid())) {
            asking_ = false;
            return found();
        }
        askOwners(rest);
    });
}

void TrayIcon::found() {
    // Where the tray embeds the icon, it is watched while it is there.
    if (statusNotifier_ || chosenAvailability() || !embeddedIconWindow()) look_.stop();
    onScreen_ = true;
    emit Appeared();
}

void TrayIcon::lost() {
    Delete();
    emit Lost();
}

void TrayIcon::keepReachable() {
    // While a modal box is open the toolkit passes no mouse input to the
    // program's other windows, and in a tray that embeds the icon as a window
    // of the program, the icon's window is one of them: made the box's own,
    // it still reports the right button, and its menu brings the program back.
    QWidget* box = QApplication::activeModalWidget();
    QWindow* boxWindow = box ? box->windowHandle() : nullptr;
    if (!boxWindow) return;
    if (QWidget* w = embeddedIconWindow(); w && w->windowHandle()) w->windowHandle()->setTransientParent(boxWindow);
}

void TrayIcon::Delete() {
    // An answer still on its way is not waited for any more.
    delete question_;
    look_.stop();
    onScreen_ = false;
    if (!icon_) return;
    icon_->hide();
    delete icon_;
    icon_ = nullptr;
}
