// "genmidi.txt": written byte for byte, and read back into an instrument list
// that always offers the 128 programs, whatever state the file is in.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>

#include "AppPaths.h"
#include "FileSizeLimit.h"
#include "modInstrumentFile.h"
#include "MidiTestSupport.h"

namespace {

// The file as it must be, one name a line.
const char* const kExpectedFile = R"(piano 1
piano 2
piano 3
Honky-tonk
E.piano 1
E.piano 2
Harpsichord
Clavinet
Celesta
Glockenspiel
Music Box
Vibraphone
Marimba
Xylophone
Tubular Bell
Dulcimer
Organ 1
Organ 2
Organ 3
Church org. 1
Reed Organ
Accordion Fr
Harmonica
Tango Accordion
Nylon-str Gt
Steel-str Gt
Jazz Gt
Clean Gt
Muted Gt
Overdrive Gt
Distortion Gt
Gt.Harmonics
Acoustic Bs.
Fingered Bs.
Picked Bs.
Fretless Bs.
Slap Bs. 1
Slap Bs. 2
Synth Bs. 1
Synth Bs. 2
Violin
Viola
Cello
Contrabass
Tremolo Str
Pizzicato
Harp
Timpani
Strings
Slow Str.
Syn Str. 1
Syn Str. 2
Choir Aahs
Voice Oohs
SynVox
Orchestra Hit
Trumpet
Trombone
Tuba
Muted Tr.
French Horn
Brass 1
Synth Br.1
Synth Br.2
Soprano Sax
Alto Sax
Tenor Sax
Baritone Sax
Oboe
English Horn
Basson
Clarinet
Piccolo
Flute
Recorder
Pan Flute
Bottle Blow
Shakuhachi
Whistle
Ocarina
Square Wave
Saw Wave
Syn.Calliope
Chiffer Lead
Charang
Solo Vox
5th Saw Wave
Bass& Lead
Fantasia
Warm Pad
PolySynth
Space Voice
Bowed Glass
Metal Pad
Halo Pad
Sweep Pad
Ice Rain
Sound Track
Crystal
Atmosphere
Brightness
Goblin
Echo Drops
Star Theme
Sitar
Banjo
Shamisen
Koto
Kalimba
Bag Pipe
Fiddle
Shanai
Tinkle Bell
Agogo
Steel Drums
Woodblock
Taiko
Melo Tom 1
Synth Drum
Reverse Cym.
Gt.FretNoise
Breath Noise
Seashore
Bird
Telephone 1
Helicopter
Applause
Gun Shot
)";

// kExpectedFile ends every line, including "Gun Shot", with LF, and the replace turns each LF into
// CRLF; for example "piano 1\npiano 2\n" becomes "piano 1\r\npiano 2\r\n", which gives 128
// CRLF-ended lines.
QByteArray ExpectedBytes() { return QByteArray(kExpectedFile).replace("\n", "\r\n"); }

// Points the application folder at a fresh temporary directory, so genmidi.txt is written there,
// and restores the previous folder in TearDown so later tests are not affected.
class InstrumentFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The current folder must be saved before SetAppFolder replaces it, or TearDown would have
        // nothing to restore.
        saved = AppPaths::GetAppPath();
        AppPaths::SetAppFolder(dir.path());
    }
    void TearDown() override { AppPaths::SetAppFolder(saved); }
    // Always writes to list.txt, so each call replaces the previous bytes. The QFile is closed
    // when f goes out of scope at return, so the bytes are on disk before the caller reads the
    // path.
    QString Write(const QByteArray& bytes) {
        const QString path = dir.filePath(QStringLiteral("list.txt"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    QTemporaryDir dir;
    QString saved;
};

TEST_F(InstrumentFileTest, WritesThe128NamesEachEndedByCrLf) {
    // Called without an error pointer; only the returned flag is checked here.
    ASSERT_TRUE(modInstrumentFile::WriteInstrumentFile());
    EXPECT_EQ(modInstrumentFile::InstrumentFilePath(), dir.filePath(QStringLiteral("genmidi.txt")));
    QFile f(modInstrumentFile::InstrumentFilePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes, ExpectedBytes());
    // Exactly 128 CRLF pairs means each of the 128 names is terminated and no extra line is
    // written.
    EXPECT_EQ(bytes.count("\r\n"), 128);
    EXPECT_TRUE(bytes.startsWith("piano 1\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\nGun Shot\r\n"));
}

TEST_F(InstrumentFileTest, WritingReplacesAnyContent) {
    Write("old");
    // Write can only make list.txt, so the file is renamed into genmidi.txt's place to give the
    // writer a file that already has content.
    QFile::rename(dir.filePath(QStringLiteral("list.txt")), modInstrumentFile::InstrumentFilePath());
    ASSERT_TRUE(modInstrumentFile::WriteInstrumentFile());
    QFile f(modInstrumentFile::InstrumentFilePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), ExpectedBytes());
}

TEST_F(InstrumentFileTest, AFolderThatCannotBeWrittenReportsFailure) {
    const QString notAFolder = Write("a file");
    // The application folder now names a regular file, so genmidi.txt's path lies under a file and
    // cannot be created.
    AppPaths::SetAppFolder(notAFolder);
    EXPECT_FALSE(modInstrumentFile::WriteInstrumentFile());
}

// A full disk as the list is written (a child that cannot write a byte into
// any file): no empty list is left to stand for good, and why is said.
TEST_F(InstrumentFileTest, OnAFullDiskNoShortListIsLeft) {
    // Runs the write in a child with a file-size limit of 0 and returns "written" or the error
    // text. If the child never ran, a marker is returned instead, so the check fails with a
    // readable value.
    const auto write = [] {
        return filelimit::InChild(0, [] {
                   QString error;
                   return modInstrumentFile::WriteInstrumentFile(&error) ? QByteArray("written") : error.toUtf8();
               })
            .value_or("<the child did not run>");
    };
    const QByteArray why = "The file would be larger than the system lets the program write.";
    EXPECT_EQ(write(), why);
    // A failed first write leaves no file at all, not an empty one.
    EXPECT_FALSE(QFile::exists(modInstrumentFile::InstrumentFilePath()));
    // One there already keeps its bytes.
    QFile::rename(Write("Lute\r\n"), modInstrumentFile::InstrumentFilePath());
    EXPECT_EQ(write(), why);
    QFile f(modInstrumentFile::InstrumentFilePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Lute\r\n"));
    // QDir::Hidden also counts hidden files, so any leftover temporary file from the failed write
    // would appear in this list.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"genmidi.txt"}));
}

TEST_F(InstrumentFileTest, WrittenFileReadsBackAsTheProgramList) {
    ASSERT_TRUE(modInstrumentFile::WriteInstrumentFile());
    const QStringList names = modInstrumentFile::ReadInstrumentNames(modInstrumentFile::InstrumentFilePath());
    ASSERT_EQ(names.size(), 128);
    EXPECT_EQ(names[0], QStringLiteral("piano 1"));
    EXPECT_EQ(names[25], QStringLiteral("Steel-str Gt"));
    EXPECT_EQ(names[127], QStringLiteral("Gun Shot"));
    // What is read back from the written file equals the built-in list, name for name.
    EXPECT_EQ(names, modInstrumentFile::InstrumentNames());
}

TEST_F(InstrumentFileTest, AnyFileGivesAllProgramsItsOwnLinesFirst) {
    const QStringList builtIn = modInstrumentFile::InstrumentNames();
    QStringList longList;
    // 130 lines, two more than there are programs; the case expects only the first 128 to be used.
    for (int i = 0; i < 130; ++i) longList << QStringLiteral("Voice %1").arg(i);
    const struct {
        const char* what;
        QByteArray bytes;
        // The names expected at the start of the list; every later index must hold the built-in
        // name at that same index.
        QStringList firstLines;
    } cases[] = {
        {"short", "Lute\r\nOud\r\nSaz\r\n", {"Lute", "Oud", "Saz"}},
        {"empty", "", {}},
        {"no final line break", "Lute\r\nOud", {"Lute", "Oud"}},
        {"LF line ends", "Lute\nOud\n", {"Lute", "Oud"}},
        {"CR line ends", "Lute\rOud\r", {"Lute", "Oud"}},
        {"blank line kept", "Lute\r\n\r\nSaz\r\n", {"Lute", "", "Saz"}},
        {"more than 128 lines", longList.join(QStringLiteral("\r\n")).toLatin1(), longList.mid(0, 128)},
        {"single-byte code page", "La\xFA" "d\r\n", {QString::fromLatin1("La\xFA" "d")}},
    };
    for (const auto& c : cases) {
        // Write reuses list.txt, so each case reads only its own bytes.
        const QStringList names = modInstrumentFile::ReadInstrumentNames(Write(c.bytes));
        ASSERT_EQ(names.size(), 128) << c.what;
        // For example, "short" gives Lute, Oud and Saz at indices 0 to 2, and indices 3 to 127
        // match builtIn. In "blank line kept", the empty line stays as an empty name at index 1.
        EXPECT_EQ(names.mid(0, c.firstLines.size()), c.firstLines) << c.what;
        EXPECT_EQ(names.mid(c.firstLines.size()), builtIn.mid(c.firstLines.size())) << c.what;
    }
}

// A hand edit gone wrong: a line that is no name (too long for one, or
// holding control characters) gets the program's built-in name, as a
// missing line does, and a file of any size is read only as far as 128
// names can reach.
TEST_F(InstrumentFileTest, ALineThatIsNoNameGetsTheBuiltInName) {
    const QStringList builtIn = modInstrumentFile::InstrumentNames();
    QByteArray wide;
    // 128 lines, each 80 KB of one letter cycling from a to z; every line is too long to be a
    // name, so each program keeps its built-in name.
    for (int i = 0; i < 128; ++i) wide += QByteArray(80 * 1024, 'a' + i % 26) + "\r\n";
    // A line of exactly kLongestName characters is accepted as a name, while one character more
    // makes that line fall back to the built-in name.
    const QByteArray longest(modInstrumentFile::kLongestName, 'n');
    // In "names past a long line", the 100 KB line is replaced, but Lute and Oud still take
    // indices 1 and 2. In "names past the first megabyte", the Lute after 2 MB is not read at all.
    const struct {
        const char* what;
        QByteArray bytes;
        std::map<int, QString> named;  // every other program keeps its built-in name
    } cases[] = {
        {"one line of 10 MB", QByteArray(10 * 1024 * 1024, 'x') + "\r\n", {}},
        {"128 lines of 80 KB", wide, {}},
        {"the longest name, and one longer", longest + "\r\n" + longest + "n\r\nOud\r\n",
         {{0, QString::fromLatin1(longest)}, {2, "Oud"}}},
        {"names past a long line", QByteArray(100 * 1024, 'x') + "\nLute\nOud", {{1, "Lute"}, {2, "Oud"}}},
        {"control characters", QByteArray("Lu\x01te\r\nLute\tII\r\nOud\x85\r\nSaz\x7F\r\nKoto\r\n"), {{4, "Koto"}}},
        {"names past the first megabyte", QByteArray(2 * 1024 * 1024, 'x') + "\r\nLute\r\n", {}},
    };
    for (const auto& c : cases) {
        const QStringList names = modInstrumentFile::ReadInstrumentNames(Write(c.bytes));
        ASSERT_EQ(names.size(), 128) << c.what;
        for (int program = 0; program < 128; ++program) {
            const auto named = c.named.find(program);
            // Any program missing from the case's map must hold builtIn's name at the same index.
            EXPECT_EQ(names[program], named == c.named.end() ? builtIn[program] : named->second)
                << c.what << ", program " << program;
        }
    }
}

TEST_F(InstrumentFileTest, AnUnreadableFileGivesTheBuiltInNames) {
    const QStringList builtIn = modInstrumentFile::InstrumentNames();
    // An empty path, a missing file and a folder all give the full built-in list.
    EXPECT_EQ(modInstrumentFile::ReadInstrumentNames(QString()), builtIn);
    EXPECT_EQ(modInstrumentFile::ReadInstrumentNames(dir.filePath(QStringLiteral("missing.txt"))), builtIn);
    EXPECT_EQ(modInstrumentFile::ReadInstrumentNames(dir.path()), builtIn);  // a folder
}

}  // namespace
