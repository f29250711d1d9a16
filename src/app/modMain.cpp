#include "modMain.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <limits>
#include <memory>
#include <new>

#include "AppFonts.h"
#include "AppIcon.h"
#include "AppInfo.h"
#include "AppLog.h"
#include "AppPaths.h"
#include "AppSettings.h"
#include "CarryOn.h"
#include "DisplayPlatform.h"
#include "ChartFile.h"
#include "DialogPrompter.h"
#include "Prompter.h"
#include "SessionBus.h"
#include "SingleInstance.h"
#include "X11Windows.h"
#include "frmMain.h"
#include "frmSplash.h"

namespace modMain {
namespace {

const QString kFirst = QStringLiteral("First");

// A plain pointer, released by Shutdown: when the toolkit ends the process
// itself (its display gone), no exit handler may take apart a window that a
// message box on the stack still belongs to.
frmMain*& mainWindow() {
    static frmMain* window = nullptr;
    return window;
}

// Made at each first-instance check, for the folders the environment names
// then; released by Shutdown.
std::unique_ptr<SingleInstance>& instance() {
    static std::unique_ptr<SingleInstance> lock;
    return lock;
}

int16_t toInt16(long long value) {
    if (value > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    if (value < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(value);
}

void showError(int number, const QString& description) {
    Prompter::Current().Message(QStringLiteral("Error: %1\r\n\r\n%2").arg(number).arg(description),
                                AppSettings::AppTitle(), Prompter::Icon::Exclamation);
}

}  // namespace

frmMain* gMain() { return mainWindow(); }

int16_t GetRunCount() {
    bool isNumber = false;
    const long long count =
        AppSettings::GetSetting(AppSettings::Section(), kFirst, QStringLiteral("0")).trimmed().toLongLong(&isNumber);
    if (!isNumber) {
        // A damaged counter: a first run only if the charts were never written.
        const bool first = !QDir(ChartFile::ChartFolder()).exists();
        AppSettings::SaveSetting(AppSettings::Section(), kFirst, first ? QStringLiteral("1") : QStringLiteral("2"));
        return first ? 1 : 2;
    }
    if (count >= 2) return toInt16(count);
    AppSettings::SaveSetting(AppSettings::Section(), kFirst, QString::number(count + 1));
    return toInt16(count + 1);
}

bool FirstInstance(const QStringList& arguments, const QByteArray& startupId) {
    if (!instance() || !instance()->Locked()) instance() = std::make_unique<SingleInstance>();
    SingleInstance& lock = *instance();
    if (lock.TryLock()) {
        // A later start brings this copy to the front (the main window
        // decides whether it is up to that yet), and its launcher's busy
        // cursor ends.
        const bool heard = !lock.Locked() || lock.Listen([](const QByteArray& id) {
            const CarryOn carryOn("modMain::FirstInstance");
            frmMain* window = mainWindow();
            if (window) carryOn([&] { window->BringToFront(id); });
            carryOn([&] { X11Windows::EndLaunch(id, window); });
        });
        if (!heard) {
            // A later start could not reach this copy, and would end unseen:
            // each goes on as a copy of its own instead.
            qCWarning(AppLog::Category(), "Later starts cannot reach this copy: they will run as copies of their own");
            lock.Release();
        }
        return true;
    }
    // The running copy may be out of sight: it comes to the front, and this
    // start ends as before. Where it cannot be reached the launch is over all
    // the same.
    if (!lock.AskToFront(startupId)) X11Windows::EndLaunch(startupId);
    if (arguments.join(QLatin1Char(' ')) == QLatin1String("ziridezar")) {
        Prompter::Current().Message(
            QStringLiteral("Quillfret Pro is already running!\r\n\r\n(Check behind the ebook or in your tray...)"),
            AppSettings::AppTitle(), Prompter::Icon::Exclamation);
    }
    return false;
}

void ShowMainWindow(MidiOutDriver* driver) {
    // Taken by the splash as it is shown. Only here, where a window will be
    // shown: decoding may not outlive the toolkit of a copy that ends.
    AppIcon::PrepareWindowIcon();
    // Else the splash's text would fill the font list on this thread, before it is drawn.
    AppFonts::FillListInBackground();
    QPointer<frmSplash> splash = new frmSplash;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->Label1(1)->setText(AppInfo::VersionText());
    splash->show();
    // Built while the window manager maps the splash, which is then drawn
    // before the main window loads.
    mainWindow() = new frmMain(driver);
    AppFonts::WaitForFontList();
    if (splash) splash->WaitDrawn();
    mainWindow()->Form_Load();
    mainWindow()->show();
    mainWindow()->activateWindow();

    if (splash) splash->close();
}

void Shutdown() {
    // Unloads the window as closing it does, when nothing closed it yet.
    if (mainWindow()) mainWindow()->close();
    delete mainWindow();
    mainWindow() = nullptr;
    instance().reset();
    // The window icon's decoding and the font list's filling may not
    // outlive the application object. The icon's is left running where no
    // window asked for the icon (offscreen, or a run that ends at once).
    AppIcon::WaitForWindowIcon();
    AppFonts::WaitForFontList();
}

void BeforeApplication(int argc, char** argv) {
    SessionBus::BeginCheck();
    DisplayPlatform::PreferX11(argc, argv);
    AppFonts::PrepareInBackground();
}

void DescribeApplication() {
    // Before the first window, whose making asks the session bus.
    SessionBus::KeepToolkitOffIfSilent();
    QCoreApplication::setApplicationName(AppSettings::AppTitle());
    QCoreApplication::setApplicationVersion(AppInfo::VersionText());
    // Every window, the chart windows too, shows the program's icon.
    QApplication::setWindowIcon(AppIcon::WindowIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("quillfret-pro"));
    // The windows that remain (chart windows) close with the main window.
    QApplication::setQuitOnLastWindowClosed(false);
    // Messages and questions are the program's own modal boxes.
    static DialogPrompter dialogs;
    Prompter::SetReal(&dialogs);
}

int Main(QApplication& app, const QByteArray& startupId) {
    try {
        if (!FirstInstance(QApplication::arguments().mid(1), startupId)) return 0;
        AppPaths::InitAppFolder();
        AppFonts::RegisterAppFonts();
        ShowMainWindow();
    } catch (const std::bad_alloc&) {
        showError(7, QStringLiteral("Out of memory"));
        Shutdown();
        return 1;
    } catch (const std::exception& e) {
        showError(5, QString::fromLocal8Bit(e.what()));
        Shutdown();
        return 1;
    }
    const int code = app.exec();
    Shutdown();
    return code;
}

}  // namespace modMain
