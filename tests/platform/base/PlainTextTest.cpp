#include <gtest/gtest.h>

#include <QStringList>

#include "PlainText.h"
#include "QtPrinters.h"

namespace {

// Chart files and the instrument-name file are split by this one rule.
TEST(PlainText, SplitLinesAtEveryKindOfLineEnd) {
    const struct {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\n", {"one"}},
        {"one\r\ntwo", {"one", "two"}},
        {"one\ntwo\n", {"one", "two"}},
        {"one\rtwo", {"one", "two"}},
        {"one\n\r\ntwo", {"one", "", "two"}},
        {"one\r\r\ntwo", {"one", "", "two"}},
        {"\r\n", {""}},
        {"\n\r", {"", ""}},
    };
    for (const auto& c : cases) {
        QStringList lines;
        PlainText::ForEachLine(c.text, [&lines](QByteArrayView line) {
            lines << QString::fromLatin1(line);
            return true;
        });
        EXPECT_EQ(lines, c.lines) << c.text;
    }
    // A reader that has what it wants stops the rest.
    QStringList first;
    PlainText::ForEachLine("one\ntwo\nthree", [&first](QByteArrayView line) {
        first << QString::fromLatin1(line);
        return first.size() < 2;
    });
    EXPECT_EQ(first, QStringList({"one", "two"}));
}

}  // namespace
