#include "AppFonts.h"

#include <fontconfig/fontconfig.h>

#include <QFile>
#include <QFontDatabase>
#include <future>

namespace AppFonts {
namespace {

// Whether the font configuration has a face of the family Tahoma, the
// machine's own or one registered here; reads the configuration the first
// time (its files and caches: a few ms).
bool tahomaKnown() {
    if (!FcInit()) return false;
    FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, "Tahoma", nullptr);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = pattern && objects ? FcFontList(nullptr, pattern, objects) : nullptr;
    const bool known = fonts && fonts->nfont > 0;
    if (fonts) FcFontSetDestroy(fonts);
    if (objects) FcObjectSetDestroy(objects);
    if (pattern) FcPatternDestroy(pattern);
    return known;
}

std::future<bool>& prepared() {
    static std::future<bool> known;
    return known;
}

std::future<void>& listFilled() {
    static std::future<void> filled;
    return filled;
}

}  // namespace

void PrepareInBackground() {
    if (!prepared().valid()) prepared() = std::async(std::launch::async, tahomaKnown);
}

void RegisterAppFonts() {
    const bool known = prepared().valid() ? prepared().get() : tahomaKnown();
    if (known) return;
    // The regular face only: the bold file beside it is a wider face with the
    // same thin strokes, while the toolkit's own emboldening reads as bold.
    const QString path = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
    if (QFile::exists(path)) QFontDatabase::addApplicationFont(path);
}

void FillListInBackground() {
    WaitForFontList();
    listFilled() = std::async(std::launch::async, [] { QFontDatabase::families(); });
}

void WaitForFontList() {
    if (listFilled().valid()) listFilled().get();
}

QFont Tahoma(double pointSize, bool bold) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

}  // namespace AppFonts
