/*
 * Checks how SessionBus::SocketFor picks a socket: the first entry of the address, if it is
 * unix:path= (with %xx escapes undone) or abstract= (led by a NUL byte); for an empty address, the
 * runtime directory's bus file, only if it exists. Anything else gives an empty result.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "SessionBus.h"

TEST(SessionBus, SocketTheAddressNames) {
    QTemporaryDir withBus, withoutBus;
    QFile bus(withBus.filePath("bus"));
    // Creating the file gives withBus a bus socket to find; withoutBus has none, so its
    // empty-address case stays empty.
    ASSERT_TRUE(bus.open(QIODevice::WriteOnly));
    const QByteArray runtime = withBus.path().toLocal8Bit();
    struct Case { QByteArray address, runtimeDir, socket; };
    const Case cases[] = {
        {"unix:path=/run/user/1000/bus", runtime, "/run/user/1000/bus"},
        {"unix:path=/tmp/a%20b%2cc,guid=0123", {}, "/tmp/a b,c"},
        {"unix:guid=0123,abstract=/tmp/dbus-x", {}, QByteArray(1, '\0') + "/tmp/dbus-x"},
        {"unix:path=/first;unix:path=/second", {}, "/first"},
        // Other transports, and none named, are the toolkit's to try.
        {"tcp:host=localhost,port=4000;unix:path=/second", {}, ""},
        {"unix:tmpdir=/tmp", {}, ""},
        {"", runtime, runtime + "/bus"},
        {"", withoutBus.path().toLocal8Bit(), ""},
        {"", {}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SessionBus::SocketFor(c.address, c.runtimeDir), c.socket) << c.address.constData();
}
