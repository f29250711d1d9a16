// Not a test: a panel's tray that talks over D-Bus (a status-notifier
// watcher with a host) and goes away at the worst moment, for the real-window
// tests. It takes the watcher's name on the session bus, takes the icons
// registered with it, and ends right after it first answers which icons it
// has with one in the list: the program learns that the tray went while it
// is still making sure its icon is there. Prints "ready" once it holds the
// name.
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

class LeavingWatcher : public QDBusVirtualObject {
public:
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
            // A path alone names an object of the caller's connection.
            const QString item = args.first().toString();
            items_ << (item.startsWith(QLatin1Char('/')) ? message.service() + item : item);
            connection.send(message.createReply());
            return true;
        }
        if (member == QLatin1String("RegisterStatusNotifierHost")) {
            connection.send(message.createReply());
            return true;
        }
        if (member == QLatin1String("Get") && args.size() == 2) {
            const QString name = args.at(1).toString();
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(value(name)))));
            if (name == QLatin1String("RegisteredStatusNotifierItems") && !items_.isEmpty()) leave(connection);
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

    QStringList items_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    LeavingWatcher watcher;
    if (!bus.isConnected() || !bus.registerVirtualObject(QStringLiteral("/StatusNotifierWatcher"), &watcher) ||
        !bus.registerService(kWatcher)) {
        std::fprintf(stderr, "leaving_watcher: cannot take %s on the session bus\n", qPrintable(kWatcher));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
