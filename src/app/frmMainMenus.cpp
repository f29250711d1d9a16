// The popup menus of the main window.
#include <QAction>
#include <QActionGroup>
#include <QCursor>
#include <QMenu>

#include "DockPlaces.h"
#include "TrayIcon.h"
#include "frmMain.h"

// Builds the main popup menu: the five mode items as one checkable group, then View Current Chart,
// then BuildShellMenus appends the rest. Form_Load disables mnuHiddenViewCC_ without a null check,
// so this must run before loading.
void frmMain::BuildMenus() {
    mnuHidden_ = new QMenu(this);
    mnuHidden_->setObjectName(QStringLiteral("mnuHidden"));

    // The five modes are one radio group; choosing the checked one changes nothing.
    modeItems_ = new QActionGroup(this);
    // With the optional policy, triggering the checked item unchecks it and sends
    // triggered(false); ModeItemTriggered checks it again, so re-choosing the current mode never
    // reaches RequestMode.
    modeItems_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    // Each mode item is direct-connected, so its handler runs inside the trigger.
    auto modeItem = [this](const char* name, const char* caption, void (frmMain::*handler)(bool)) {
        QAction* item = mnuHidden_->addAction(QLatin1String(caption));
        item->setObjectName(QLatin1String(name));
        item->setCheckable(true);
        modeItems_->addAction(item);
        connect(item, &QAction::triggered, this, handler, Qt::DirectConnection);
        return item;
    };
    mnuChords_ = modeItem("mnuChords", "Chord Dictionary", &frmMain::mnuChords_Click);
    mnuScales_ = modeItem("mnuScales", "Scale Dictionary", &frmMain::mnuScales_Click);
    mnuChartMan_ = modeItem("mnuChartMan", "Manage Charts", &frmMain::mnuChartMan_Click);
    mnuChartPlay_ = modeItem("mnuChartPlay", "Play Charts", &frmMain::mnuChartPlay_Click);
    mnuHidden_->addSeparator();
    mnuChordGen_ = modeItem("mnuChordGen", "Chord Generator", &frmMain::mnuChordGen_Click);
    mnuHidden_->addSeparator();
    // Not part of the mode group, so it is never checked; Form_Load enables it only through a
    // remembered chart.
    mnuHiddenViewCC_ = mnuHidden_->addAction(QStringLiteral("View Current Chart"));
    mnuHiddenViewCC_->setObjectName(QStringLiteral("mnuHiddenViewCC"));
    connect(mnuHiddenViewCC_, &QAction::triggered, this, &frmMain::mnuHiddenViewCC_Click, Qt::DirectConnection);
    BuildShellMenus();
}

void frmMain::BuildShellMenus() {
    auto item = [this](QMenu* menu, const char* name, const char* caption, void (frmMain::*handler)()) {
        QAction* a = menu->addAction(QLatin1String(caption));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler, Qt::DirectConnection);
        return a;
    };

    // The rest of the main menu: where the tablature window docks, the
    // product page and Exit.
    mnuHidden_->addSeparator();
    mnuTabWin_ = mnuHidden_->addMenu(QStringLiteral("Tab Window"));
    mnuTabWin_->setObjectName(QStringLiteral("mnuTabWin"));
    // One checkable item per DockPlaces::kMenu entry, in that order; mnuDock_ has the same size,
    // so mnuDock_[i] is the item for kMenu[i]. The handler gets dock.place, which need not equal
    // i.
    for (size_t i = 0; i < DockPlaces::kMenu.size(); ++i) {
        const DockPlaces::Place& dock = DockPlaces::kMenu[i];
        QAction* a = mnuTabWin_->addAction(QLatin1String(dock.caption));
        a->setObjectName(QLatin1String(dock.name));
        a->setCheckable(true);
        a->setData(dock.place);
        const int place = dock.place;
        connect(a, &QAction::triggered, this, [this, place] { DockItem_Click(place); }, Qt::DirectConnection);
        mnuDock_[i] = a;
    }
    // Runs only after every mnuDock_ slot is filled, since ShowDockCheck works from those items.
    ShowDockCheck(0);
    mnuHidden_->addSeparator();
    mnuQFWeb_ = item(mnuHidden_, "mnuQFWeb", "Quillfret Website", &frmMain::mnuQFWeb_Click);
    mnuHidden_->addSeparator();
    mnuFileExit_ = item(mnuHidden_, "mnuFileExit", "E&xit", &frmMain::mnuFileExit_Click);

    mnuHelp_ = new QMenu(this);
    mnuHelp_->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelpContents_ = item(mnuHelp_, "mnuHelpContents", "Help Contents", &frmMain::mnuHelpContents_Click);
    mnuHelpSearch_ = item(mnuHelp_, "mnuHelpSearch", "Search For Help On...", &frmMain::mnuHelpSearch_Click);
    mnuHelp_->addSeparator();
    mnuHelpAbout_ = item(mnuHelp_, "mnuHelpAbout", "About", &frmMain::mnuHelpAbout_Click);

    mnuTray_ = new QMenu(this);
    mnuTray_->setObjectName(QStringLiteral("mnuTray"));
    mnuTrayRestore_ = item(mnuTray_, "mnuTrayRestore", "Restore Quillfret Pro", &frmMain::mnuTrayRestore_Click);
    // tray_ must already exist here. The filter passes the tray menu's events to eventFilter.
    tray_->SetMenu(mnuTray_);
    mnuTray_->installEventFilter(this);
}

// For example, with Chord Dictionary checked, choosing it again gives checked false: it is
// re-checked and the mode is left alone. Choosing Scale Dictionary gives checked true and calls
// RequestMode.
void frmMain::ModeItemTriggered(QAction* item, bool checked, int32_t mode) {
    // Triggering the checked item unchecks it in an optional group: it was
    // already the mode, so it stays checked and nothing else happens.
    if (!checked) {
        item->setChecked(true);
        return;
    }
    RequestMode(mode);
}

// Both menus open at the mouse pointer, not under their buttons.
void frmMain::cmdOptions_Click() { mnuHidden_->popup(QCursor::pos()); }

void frmMain::cmdHelp_Click() { mnuHelp_->popup(QCursor::pos()); }
