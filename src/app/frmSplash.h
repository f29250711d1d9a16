#pragma once
// The splash window shown while the main window loads: the program's name
// over a drawn fretboard, and its version in Label1(1). Moving the mouse
// over it closes it at once.

#include <QString>
#include <QWidget>
#include <array>

class QLabel;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    frmSplash();

    // Label1(0) the name, Label1(1) the version, Label1(2) the line under them.
    QLabel* Label1(int index) const { return labels_.at(static_cast<size_t>(index)); }

    // Once shown, has the splash drawn on the screen before returning: the
    // window system shows a new window a little later (a window manager maps
    // it first), and a paint before then reaches nothing, so this waits for
    // that, up to `patienceMs`, handling no input meanwhile. False when the
    // splash was not shown in time (it is drawn once it is). The caller may
    // do other work between show() and this while the window manager maps it.
    bool WaitDrawn(int patienceMs = 500);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::array<QLabel*, 3> labels_{};
};
