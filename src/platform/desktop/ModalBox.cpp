#include "ModalBox.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QVector>
#include <QWindowStateChangeEvent>

#include "ToolWindowType.h"
#include "X11Windows.h"

namespace ModalBox {
namespace {

const char* const kTellerName = "ModalBoxTeller";

void unminimise(QWidget* w) {
    if (w->isMinimized()) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
}

// The boxes put away, bottom first.
QVector<QPointer<QWidget>>& putAway() {
    static QVector<QPointer<QWidget>> boxes;
    return boxes;
}

// Tells the window manager what the box is each time before it is mapped,
// and answers the window manager's minimising the box.
class Teller : public QObject {
public:
    explicit Teller(QDialog* box) : QObject(box) {
        setObjectName(QLatin1String(kTellerName));
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && !event->spontaneous()) shown(box);
        if (event->type() == QEvent::WindowStateChange) {
            if (box->isMinimized())
                minimised(box);
            else if (event->spontaneous() &&
                     static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized)
                backByItself(box);
        }
        return false;
    }

private:
    static QWidget* ownerOf(const QWidget* box) {
        return box->parentWidget() ? box->parentWidget()->window() : nullptr;
    }
    static bool ownerStays(const QWidget* owner) { return owner && owner->isVisible() && !owner->isMinimized(); }

    static void shown(QWidget* box) {
        ToolWindowType::MarkAsBox(box);
        fixSize(box);
        X11Windows::OfferMoveAndCloseOnly(box);
    }

    // The size the box opens at is the only one the window manager offers.
    static void fixSize(QWidget* box) {
        // A message box fixes its own as it shows.
        if (qobject_cast<QMessageBox*>(box)) return;
        if (QLayout* layout = box->layout()) {
            // Its layout's size, also where its contents change while it is
            // open (a print dialog showing more options).
            layout->setSizeConstraint(QLayout::SetFixedSize);
            layout->activate();
        } else if (box->minimumSize() != box->maximumSize()) {
            box->setFixedSize(box->size());
        }
    }

    static void minimised(QWidget* box) {
        // Left minimised alone, the box keeps its owner blocked with no way
        // back to it: the owner follows, and brings it back with it; a box
        // without an owner is not left minimised at all.
        QPointer<QWidget> guard(box);
        QPointer<QWidget> owner(ownerOf(box));
        QMetaObject::invokeMethod(box, [guard, owner] {
            if (!guard || !guard->isMinimized()) return;
            if (!owner) {
                unminimise(guard);
                return;
            }
            // Minimised with its owner (the window manager minimised the
            // program): the owner goes away whole, the box with it. The
            // toolkit may not yet know the owner went.
            if (!ownerStays(owner) || X11Windows::Iconic(owner)) return;
            // A window manager that handed the focus to the owner keeps it on
            // the screen, and the toolkit, finding the owner blocked, asks for
            // the box back: sending the owner away now would cross that.
            if (X11Windows::HasInputFocus()) {
                unminimise(guard);
                activate(guard);
            } else {
                X11Windows::Minimise(owner);
            }
        }, Qt::QueuedConnection);
    }

    static void backByItself(QWidget* box) {
        // Brought back by the window manager while its owner stayed: some
        // leave no window active then, and keys would reach nothing.
        QPointer<QWidget> guard(box);
        QPointer<QWidget> owner(ownerOf(box));
        QMetaObject::invokeMethod(box, [guard, owner] {
            if (guard && guard->isVisible() && !guard->isMinimized() && ownerStays(owner)) activate(guard);
        }, Qt::QueuedConnection);
    }

    static void activate(QWidget* box) {
        box->raise();
        box->activateWindow();
    }
};

bool isOpenBox(const QWidget* w) {
    return w->isWindow() && w->isVisible() && w->isModal() && qobject_cast<const QDialog*>(w);
}

}  // namespace

void Prepare(QDialog& box) {
    const Qt::WindowFlags flags = box.windowFlags() & Qt::FramelessWindowHint ? kFramelessFlags : kFlags;
    if (box.windowFlags() != flags) box.setWindowFlags(flags);
    if (!box.findChild<QObject*>(QLatin1String(kTellerName), Qt::FindDirectChildrenOnly)) new Teller(&box);
}

void PutAway() {
    // Bottom first: the order in which they were opened.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!isOpenBox(w) || putAway().contains(w)) continue;
        putAway().append(w);
        // Off X11 the window manager is asked to minimise it instead.
        if (X11Windows::Available())
            X11Windows::Withdraw(w);
        else
            w->setWindowState(w->windowState() | Qt::WindowMinimized);
    }
}

void BringBack() {
    const QVector<QPointer<QWidget>> boxes = std::exchange(putAway(), {});
    for (const QPointer<QWidget>& box : boxes) {
        if (!box || !box->isVisible()) continue;
        unminimise(box);
        X11Windows::Map(box);
        box->raise();
    }
    // Also a box minimised by the window manager before it was put away.
    if (QWidget* top = QApplication::activeModalWidget()) {
        unminimise(top);
        top->show();
        top->raise();
        top->activateWindow();
    }
}

}  // namespace ModalBox
