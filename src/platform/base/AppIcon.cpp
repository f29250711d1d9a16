#include "AppIcon.h"

#include <QHash>
#include <future>

#include "AppIconEngine.h"

namespace AppIcon {
namespace {

constexpr int kWindowLargest = 48;

std::future<QHash<QString, QImage>>& preparing() {
    static std::future<QHash<QString, QImage>> images;
    return images;
}

// A window icon's file: decoded beforehand where PrepareWindowIcon began it.
QImage readWindowFile(const QString& path) {
    static QHash<QString, QImage> prepared;
    if (preparing().valid()) prepared = preparing().get();
    const QImage image = prepared.take(path);
    return image.isNull() ? AppIconEngine::ReadPng(path) : image;
}

}  // namespace

QIcon Icon() {
    // One icon for the run: every window and the tray share what it has
    // decoded, and on X11 each window asks it for every size.
    static const QIcon icon(new AppIconEngine);
    return icon;
}

QIcon WindowIcon() {
    static const QIcon icon(new AppIconEngine(&readWindowFile, kWindowLargest));
    return icon;
}

void PrepareWindowIcon() {
    if (preparing().valid()) return;
    preparing() = std::async(std::launch::async, [files = AppIconEngine::Files(kWindowLargest)] {
        QHash<QString, QImage> images;
        for (const QString& file : files) images.insert(file, AppIconEngine::ReadPng(file));
        return images;
    });
}

void WaitForWindowIcon() {
    if (preparing().valid()) preparing().wait();
}

}  // namespace AppIcon
