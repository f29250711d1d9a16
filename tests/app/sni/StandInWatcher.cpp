// Not a test: a panel's tray that talks over D-Bus (a status-notifier
// watcher with a host) at its worst, for the real-window tests. It takes the
// watcher's name on the session bus and the icons registered with it, and
// prints "ready" once it holds the name. As asked by its argument:
//   leave     it ends right after it first answers which icons it has with
//             one in the list: the program learns that the tray went while
//             it is still making sure its icon is there ("left" is printed);
//   slow MS   it answers whether a host shows the icons only MS ms after it
//             is asked, as a loaded panel may.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>
#include <cstdio>

namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

class StandInWatcher : public QDBusVirtualObject {
public:
    // Leaves as above, or answers whether a host is there after `slowMs`.
    StandInWatcher(bool leaves, int slowMs) : leaves_(leaves), slowMs_(slowMs) {}

    // The toolkit reads the watcher through an interface it builds from this.
    QString introspect(const QString&) const override {
        return QStringLiteral(
            "<interface name=\"org.kde.StatusNotifierWatcher\">"
            "<method name=\"RegisterStatusNotifierItem\"><arg name=\"service\" type=\"s\" direction=\"in\"/></method>"
            "<method name=\"RegisterStatusNotifierHost\"><arg name=\"service\" type=\"s\" direction=\"in\"/></method>"
            "<property name=\"RegisteredStatusNotifierItems\" type=\"as\" access=\"read\"/>"
            "<property name=\"IsStatusNotifierHostRegistered\" type=\"b\" access=\"read\"/>"
            "<property name=\"ProtocolVersion\" type=\"i\" access=\"read\"/>"
            "</interface>");
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QString member = message.member();
        const QList<QVariant> args = message.arguments();
        if (member == QLatin1String("RegisterStatusNotifierItem") && !args.isEmpty()) {
            // A path alone names an object of the caller's connection, a
            // name alone the object at the usual path.
            const QString item = args.first().toString();
            items_ << (item.startsWith(QLatin1Char('/')) ? message.service() + item
                       : item.contains(QLatin1Char('/')) ? item
                                                         : item + QStringLiteral("/StatusNotifierItem"));
            connection.send(message.createReply());
            return true;
        }
        if (member == QLatin1String("RegisterStatusNotifierHost")) {
            connection.send(message.createReply());
            return true;
        }
        if (member == QLatin1String("Get") && args.size() == 2) {
            const QString name = args.at(1).toString();
            const QDBusMessage reply = message.createReply(QVariant::fromValue(QDBusVariant(value(name))));
            if (name == QLatin1String("IsStatusNotifierHostRegistered") && slowMs_ > 0) {
                QTimer::singleShot(slowMs_, qApp, [reply, connection] { QDBusConnection(connection).send(reply); });
                return true;
            }
            connection.send(reply);
            if (leaves_ && name == QLatin1String("RegisteredStatusNotifierItems") && !items_.isEmpty())
                leave(connection);
            return true;
        }
        if (member == QLatin1String("GetAll")) {
            QVariantMap all;
            for (const char* name : {"IsStatusNotifierHostRegistered", "ProtocolVersion"})
                all.insert(QLatin1String(name), value(QLatin1String(name)));
            connection.send(message.createReply(all));
            return true;
        }
        return false;
    }

private:
    QVariant value(const QString& name) const {
        if (name == QLatin1String("IsStatusNotifierHostRegistered")) return true;
        if (name == QLatin1String("ProtocolVersion")) return 0;
        if (name == QLatin1String("RegisteredStatusNotifierItems")) return items_;
        return {};
    }

    static void leave(const QDBusConnection& connection) {
        QDBusConnection bus = connection;
        bus.unregisterService(kWatcher);
        std::printf("left\n");
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

    const bool leaves_;
    const int slowMs_;
    QStringList items_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool leaves = args == QStringList{QStringLiteral("leave")};
    bool number = false;
    const int slowMs = args.size() == 2 && args.first() == QLatin1String("slow") ? args.at(1).toInt(&number) : 0;
    if (!leaves && !(number && slowMs > 0)) {
        std::fprintf(stderr, "usage: stand_in_watcher leave | slow MS\n");
        return 2;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    StandInWatcher watcher(leaves, slowMs);
    if (!bus.isConnected() || !bus.registerVirtualObject(QStringLiteral("/StatusNotifierWatcher"), &watcher) ||
        !bus.registerService(kWatcher)) {
        std::fprintf(stderr, "stand_in_watcher: cannot take %s on the session bus\n", qPrintable(kWatcher));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
