/*
 * Gives GoogleTest PrintTo overloads for the Qt values the tests compare, so a failed EXPECT_EQ or
 * a PrintToString call shows a string, a list, a byte array, a point, a size or a rectangle as
 * readable text.
 */
#pragma once
// Readable GoogleTest output for Qt values.

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{';
    // Only the first element goes without a leading comma.
    for (qsizetype i = 0; i < l.size(); ++i) *os << (i ? ", \"" : "\"") << l[i].toStdString() << '"';
    *os << '}';
}
// Bytes as text with line ends and other control bytes escaped; a long
// array by its size, its head and its tail.
inline void PrintTo(const QByteArray& b, std::ostream* os) {
    const auto put = [os](QByteArrayView bytes) {
        for (const char c : bytes) {
            const auto u = static_cast<unsigned char>(c);
            if (c == '\r') {
                *os << "\\r";
            } else if (c == '\n') {
                *os << "\\n";
            } else if (u < 0x20 || u >= 0x7F) {
                // Room for the five characters "\xNN" and the terminating NUL.
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", u);
                *os << hex;
            } else {
                *os << c;
            }
        }
    };
    constexpr qsizetype kShown = 160;
    // Up to 320 bytes print whole; 400 bytes print as "400 bytes", the first 160 and the last 160,
    // leaving the middle 80 out.
    if (b.size() <= 2 * kShown) {
        *os << '"';
        put(b);
        *os << '"';
        return;
    }
    *os << b.size() << " bytes \"";
    put(b.first(kShown));
    *os << "\" ... \"";
    put(b.last(kShown));
    *os << '"';
}
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << '(' << p.x() << ", " << p.y() << ')'; }
inline void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << 'x' << s.height(); }
// kSmall, for example, prints as "1024x736 at (0, 32)".
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.width() << 'x' << r.height() << " at (" << r.x() << ", " << r.y() << ')';
}
