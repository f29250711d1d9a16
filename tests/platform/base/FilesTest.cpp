// Every file the program writes: whole or not at all, also on a disk that
// fills as it writes, and a reason in plain words when a folder is in the way.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FileSizeLimit.h"
#include "Files.h"
#include "QtPrinters.h"

namespace {

// The exact reason expected whenever a write would pass the process's file size limit; it is
// compared byte for byte below.
const QString kTooLarge = QStringLiteral("The file would be larger than the system lets the program write.");

class FilesTest : public ::testing::Test {
protected:
    // Path resolves a name inside the fixture's temporary folder, and Bytes returns "<missing>"
    // for an unreadable file so that a missing file never compares equal to empty content.
    QString Path(const QString& name) const { return dir.filePath(name); }
    QByteArray Bytes(const QString& name) const {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    void Put(const QString& name, const QByteArray& bytes) const {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // Hidden and system entries are listed too, so a temporary file left behind by a failed write
    // would show up in the comparison.
    QStringList Entries() const {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    // A native, quoted path as the reasons name it.
    QString Named(const QString& name) const { return '"' + QDir::toNativeSeparators(Path(name)) + '"'; }

    QTemporaryDir dir;
};

// What a write did in a child whose files cannot grow past 1 KiB.
QByteArray OnAFullDisk(const std::function<QByteArray()>& step) {
    // Runs step in a child process whose files may not grow past 1024 bytes and returns its
    // result; if the child produced nothing, the marker text makes the comparison fail visibly.
    return filelimit::InChild(1024, step).value_or("<the child did not run>");
}

// Folds success and its reason into one byte string, so the child's outcome crosses back as a
// single value.
QByteArray Outcome(bool ok, const QString& error) { return ok ? "done" : "failed: " + error.toUtf8(); }

TEST_F(FilesTest, AWriteTheDiskCannotHoldLeavesTheOldBytesAndNothingBeside) {
    // The old content is well under the 1 KiB limit, and the 4096-byte replacement is four times
    // that limit.
    const QByteArray old = "DESC:\r\nChord: A Major (1)~0,6,0,0,2,1,2,2,2,3,0,0\r\n";
    const QByteArray larger(4096, 'n');
    Put("chart.cht", old);
    const auto write = [&](const QString& name) {
        return OnAFullDisk([&] {
            QString error;
            const bool ok = Files::WriteWhole(Path(name), larger, &error);
            return Outcome(ok, error);
        });
    };
    // Replacing an existing file and creating a new one both fail with the size reason: the first
    // keeps its old bytes, and the second leaves no file, as the single entry shows.
    EXPECT_EQ(write("chart.cht"), "failed: " + kTooLarge.toUtf8());
    EXPECT_EQ(Bytes("chart.cht"), old);
    EXPECT_EQ(write("new.txt"), "failed: " + kTooLarge.toUtf8());
    EXPECT_EQ(Entries(), QStringList({"chart.cht"}));

    // With room, the same write replaces the file whole.
    QString error;
    // Outside the child no limit applies, so the same write succeeds and still leaves only the one
    // entry.
    ASSERT_TRUE(Files::WriteWhole(Path("chart.cht"), larger, &error)) << error.toStdString();
    EXPECT_EQ(Bytes("chart.cht"), larger);
    EXPECT_EQ(Entries(), QStringList({"chart.cht"}));
}

TEST_F(FilesTest, RoomIsTriedWithAFileThatDoesNotStay) {
    Put("settings.ini", "[Settings]\n");
    EXPECT_EQ(OnAFullDisk([&] {
                  QString error;
                  // 512 bytes fits under the 1 KiB limit and 4096 does not; only the second call's
                  // reason is reported, and afterwards the file and the folder are unchanged.
                  const bool small = Files::HasRoom(Path("settings.ini"), 512, &error);
                  const bool large = Files::HasRoom(Path("settings.ini"), 4096, &error);
                  return Outcome(small, QString()) + " " + Outcome(large, error);
              }),
              "done failed: " + kTooLarge.toUtf8());
    EXPECT_EQ(Bytes("settings.ini"), QByteArray("[Settings]\n"));
    EXPECT_EQ(Entries(), QStringList({"settings.ini"}));
}

// "plain" is a regular file, so every path below it, and a folder under its own name, must fail
// with a reason that names it as a quoted native path.
TEST_F(FilesTest, AFolderInTheWayIsNamed) {
    Put("plain", "a file where a folder should be");
    const struct {
        const char* what;
        std::function<bool(QString*)> step;
        QString reason;
    } cases[] = {
        {"write into a missing folder",
         [&](QString* e) { return Files::WriteWhole(Path("gone/x.txt"), "x", e); },
         "The folder " + Named("gone") + " is not there."},
        {"write into a file", [&](QString* e) { return Files::WriteWhole(Path("plain/x.txt"), "x", e); },
         Named("plain") + " is a file, where a folder is needed."},
        {"create in a file", [&](QString* e) { return Files::CreateNew(Path("plain/x.cht"), e); },
         Named("plain") + " is a file, where a folder is needed."},
        {"a folder where the file is", [&](QString* e) { return Files::MakeFolder(Path("plain"), e); },
         Named("plain") + " is a file, where a folder is needed."},
        {"a folder below a file", [&](QString* e) { return Files::MakeFolder(Path("plain/a/b"), e); },
         Named("plain") + " is a file, where a folder is needed."},
    };
    for (const auto& c : cases) {
        QString reason;
        // Each case must fail and give exactly its reason; after the loop the file is untouched
        // and nothing else was created.
        EXPECT_FALSE(c.step(&reason)) << c.what;
        EXPECT_EQ(reason, c.reason) << c.what;
    }
    EXPECT_EQ(Bytes("plain"), QByteArray("a file where a folder should be"));
    EXPECT_EQ(Entries(), QStringList({"plain"}));
}

TEST_F(FilesTest, FoldersAndNewFilesAreMade) {
    QString error;
    ASSERT_TRUE(Files::MakeFolder(Path("a/b/c"), &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(Path("a/b/c")).isDir());
    // Making a folder that already exists counts as success.
    EXPECT_TRUE(Files::MakeFolder(Path("a/b/c"), &error));  // there already

    // CreateNew makes an empty file and refuses any existing entry, whether file or folder.
    ASSERT_TRUE(Files::CreateNew(Path("a/New.cht"), &error)) << error.toStdString();
    EXPECT_EQ(Bytes("a/New.cht"), QByteArray());
    // error is cleared first, so the non-empty check proves that this very call set a reason.
    error.clear();
    EXPECT_FALSE(Files::CreateNew(Path("a/New.cht"), &error));  // never over a file
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(Files::CreateNew(Path("a/b"), &error));  // nor a folder
}

}  // namespace
