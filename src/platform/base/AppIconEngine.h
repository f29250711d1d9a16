#pragma once
// The program's icon drawn from its PNG files (16 to 256 px, built in as
// resources), each decoded only when a caller first asks for a size drawn
// from it and kept from then on. QIcon::addFile would decode every file as
// the icon is made, for each window that sets it. (On X11 a window given
// the icon asks for every size it has, for the window manager: an engine
// may hold only the files up to a size.)
//
// Every size, mode and state is drawn as an icon holding the same files
// draws it: from the smallest file at least as large as asked (else the
// largest), scaled down to fit.

#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

class AppIconEngine : public QIconEngine {
public:
    // Decodes the image file at a path; empty: a PNG reader that loads no
    // image plug-in (ReadPng).
    using Reader = std::function<QImage(const QString& path)>;

    // The files up to `largest` px (all of them by default).
    explicit AppIconEngine(Reader read = {}, int largest = 256);

    // The files up to `largest` px, smallest first.
    static QStringList Files(int largest = 256);

    // Decodes a PNG file as PNG: QImage's own reader would first load every
    // image-format plug-in to ask whether it reads the file better.
    static QImage ReadPng(const QString& path);

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override;
    QIconEngine* clone() const override;

private:
    // The icon holding the files decoded so far, the one `size` is drawn from among them.
    const QIcon& loadedFor(const QSize& size);

    // QIcon's choice among the files held.
    int fileSizeFor(const QSize& size) const;

    Reader read_;
    QList<int> sizes_;  // the files held, smallest first
    QIcon loaded_;
    QList<int> tried_;  // file sizes read, whether or not they decoded
};
