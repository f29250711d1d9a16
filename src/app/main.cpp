// Quillfret Pro.
#include <QApplication>

#include "modMain.h"

int main(int argc, char** argv) {
    modMain::BeforeApplication(argc, argv);
    // The toolkit takes the launcher's start-up id out of the environment as
    // it connects to the display; a second start hands it on.
    const QByteArray startupId = qgetenv("DESKTOP_STARTUP_ID");
    QApplication app(argc, argv);
    modMain::DescribeApplication();
    return modMain::Main(app, startupId);
}
