/*
 * Converts Booleans to and from their stored text, splits a byte buffer into lines without
 * copying, and quotes names. No function here keeps state.
 */
#include "PlainText.h"

namespace PlainText {

QString BoolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

std::optional<bool> ParseBool(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    bool isNumber = false;
    const qlonglong n = t.toLongLong(&isNumber);
    // Any whole number counts: " 0 " gives false and "-2" gives true, but "1.5" is no whole number
    // and gives nothing.
    if (isNumber) return n != 0;
    return std::nullopt;
}

void ForEachLine(QByteArrayView bytes, const std::function<bool(QByteArrayView line)>& line) {
    const char* const end = bytes.data() + bytes.size();
    const char* start = bytes.data();
    while (start < end) {
        const char* stop = start;
        while (stop < end && *stop != '\r' && *stop != '\n') ++stop;
        if (!line(QByteArrayView(start, stop - start))) return;
        // A CR right before an LF is one ending, so "a\r\nb" gives "a" and "b" with no empty line
        // between; an ending at the very end moves start to end and stops the loop.
        if (stop < end && *stop == '\r' && stop + 1 < end && stop[1] == '\n') ++stop;
        start = stop + 1;
    }
}

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

}  // namespace PlainText
