/*
 * Checks the platform layer's small services: settings kept in a per-user INI file and read back
 * through typed getters with range and fallback rules, the single warning when that file cannot be
 * written, twip and color conversions, font registration and the app folder path. The settings
 * tests share the one user-scope INI file, so each test writes the keys it reads.
 * UnwritableSettings redirects the file into a blocked folder and restores the path on tear-down.
 * Full-disk cases write in a child process whose file size limit stops any growth, so the parent
 * can compare its file before and after.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "AppFonts.h"
#include "AppPaths.h"
#include "AppSettings.h"
#include "FileSizeLimit.h"
#include "QtPrinters.h"
#include "RecordingPrompter.h"
#include "SystemColors.h"
#include "Twips.h"

namespace {

// SaveSetting and GetSetting use the same file that a raw QSettings opens with the same format,
// scope and names, with keys stored as section/key; a key never written yields the given default.
TEST(AppSettings, TextValuesRoundTripUnderSettingsSection) {
    AppSettings::SaveSetting("Settings", "ChartName", "My Chart");
    EXPECT_EQ(AppSettings::GetSetting("Settings", "ChartName", "x"), QString("My Chart"));
    EXPECT_EQ(AppSettings::GetSetting("Settings", "NeverWritten", "fallback"), QString("fallback"));

    QSettings raw(QSettings::IniFormat, QSettings::UserScope, "Quillfret Pro", "Quillfret Pro");
    EXPECT_EQ(raw.value("Settings/ChartName").toString(), QString("My Chart"));
}

// SaveBool stores the text "False", not a number.
TEST(AppSettings, BooleansAreStoredAsTrueFalseAndBadTextFallsBack) {
    AppSettings::SaveBool("FretNumbers", false);
    EXPECT_EQ(AppSettings::GetSetting("Settings", "FretNumbers"), QString("False"));
    EXPECT_FALSE(AppSettings::GetBool("FretNumbers", true));

    struct Case { const char* stored; bool defaultValue; bool expected; };
    // Traced: any casing of true or false is read, "-1" is true and "0" false, while "yes", "" or
    // a partial word such as "Tru" falls back to the default passed in.
    const Case cases[] = {
        {"True", false, true},  {"true", false, true}, {"FALSE", true, false}, {"-1", false, true},
        {"0", true, false},     {"yes", true, true},   {"yes", false, false},  {"", true, true},
        {"Tru", false, false},
    };
    for (const Case& c : cases) {
        AppSettings::SaveSetting("Settings", "StringNumbers", c.stored);
        EXPECT_EQ(AppSettings::GetBool("StringNumbers", c.defaultValue), c.expected) << c.stored;
    }
}

TEST(AppSettings, IntegersOutOfRangeOrNotNumbersFallBack) {
    struct Case { const char* stored; int expected; };
    // GetInt accepts only whole numbers from 1 to 9, with surrounding spaces allowed; 0 and 10
    // fall outside, and a fraction, text, an empty value or a number too large for int all give
    // the default 4.
    const Case cases[] = {{"5", 5}, {" 7 ", 7}, {"1", 1}, {"9", 9}, {"0", 4}, {"10", 4},
                          {"abc", 4}, {"", 4}, {"3.5", 4}, {"99999999999", 4}};
    for (const Case& c : cases) {
        AppSettings::SaveSetting("Settings", "Tempo", c.stored);
        EXPECT_EQ(AppSettings::GetInt("Tempo", 4, 1, 9), c.expected) << c.stored;
    }
}

// The settings file's place, whichever folder the settings are redirected to.
QString settingsFile() {
    // A fresh QSettings is built on each call, so the name follows any path changed with setPath.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "Quillfret Pro", "Quillfret Pro").fileName();
}

// Redirects the settings into a read-only folder for one test. Root writes
// into such a folder anyway, so for root a plain file also stands where the
// program's own folder would go.
class UnwritableSettings : public ::testing::Test {
protected:
    // The probe decides which block is needed, and it is removed again so that only the blocker
    // stays; setPath comes last, so no settings write reaches the folder before it is blocked.
    void Block() {
        ASSERT_TRUE(dir_.isValid());
        folder_ = dir_.filePath("config");
        ASSERT_TRUE(QDir().mkpath(folder_));
        QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                           QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
        QFile probe(folder_ + "/probe");
        if (probe.open(QIODevice::WriteOnly)) {
            probe.close();
            probe.remove();
            QFile blocker(folder_ + "/Quillfret Pro");
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_);
    }
    // Tear-down always restores the path, even when an assertion ended the test early.
    void TearDown() override { Unblock(); }
    // Points the user-scope INI path back to where it was and makes the folder writable again so
    // QTemporaryDir can delete it; folder_ is empty when Block never ran.
    void Unblock() {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, original_);
        if (!folder_.isEmpty()) QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                   QFileDevice::ExeOwner);
    }

    // For user-scope INI files Qt uses path/organization/application.ini, so two levels up from
    // the file is the folder that setPath takes; it is captured at construction, before Block
    // changes it.
    const QString original_ = QFileInfo(QFileInfo(settingsFile()).path()).path();
    QTemporaryDir dir_;
    QString folder_;
};

// A save made before blocking shows that a write which works raises no message.
TEST_F(UnwritableSettings, AFailedWriteIsReportedOnceARunNamingTheFile) {
    RecordingPrompter prompter;
    AppSettings::SaveSetting("Settings", "Tempo", "7");
    EXPECT_TRUE(prompter.Messages().empty()) << "a write that worked was reported";

    Block();
    const QString file = settingsFile();
    AppSettings::SaveSetting("Settings", "Tempo", "8");
    AppSettings::SaveBool("FretNumbers", false);
    AppSettings::SaveSetting("Settings", "ChartName", "Blues");
    const auto messages = prompter.Messages();
    // Three failed saves yield only one message, which names the file and carries the program's
    // title and an exclamation icon.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(file)) << messages[0].text.toStdString();
    EXPECT_TRUE(messages[0].text.contains("will not be kept")) << messages[0].text.toStdString();
    EXPECT_EQ(messages[0].title, QString("Quillfret Pro"));
    EXPECT_EQ(messages[0].icon, Prompter::Icon::Exclamation);
    // The run goes on with the values it could not store; the file has none.
    EXPECT_EQ(AppSettings::GetInt("Tempo", 5, 1, 9), 8);
    EXPECT_FALSE(AppSettings::GetBool("FretNumbers", true));
    EXPECT_EQ(AppSettings::GetSetting("Settings", "ChartName"), QString("Blues"));
    EXPECT_FALSE(QFileInfo::exists(file));

    // Writable again: the next write goes to the file and is read from there.
    Unblock();
    // After Unblock the next save reaches the file, which a fresh QSettings reads directly, and no
    // second message appears.
    AppSettings::SaveSetting("Settings", "Tempo", "3");
    EXPECT_EQ(QSettings(settingsFile(), QSettings::IniFormat).value("Settings/Tempo").toString(), QString("3"));
    EXPECT_EQ(AppSettings::GetInt("Tempo", 5, 1, 9), 3);
    EXPECT_EQ(prompter.Messages().size(), 1u);
}

// A full disk as the settings are written (a child that cannot write a
// byte into any file): the file keeps every setting, and the one message
// says why.
TEST(AppSettings, OnAFullDiskTheFileKeepsEverySetting) {
    // Three values are saved while there is room, so the file exists with known content to compare
    // against.
    AppSettings::SaveSetting("Settings", "ChartFile", "/home/user/.local/share/Quillfret Pro/Charts/Blues.cht");
    AppSettings::SaveSetting("Settings", "ChartName", "Blues");
    AppSettings::SaveSetting("Settings", "Tempo", "5");
    const QString file = settingsFile();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    ASSERT_TRUE(before.contains("Tempo=5"));

    // A size limit of 0 lets the child add no byte to any file; the outcome joins every message
    // text with the Tempo value the child then reads back.
    const std::optional<QByteArray> outcome = filelimit::InChild(0, [] {
        RecordingPrompter prompter;
        AppSettings::SaveSetting("Settings", "Tempo", "8");
        QStringList said;
        for (const auto& m : prompter.Messages()) said << m.text;
        return said.join(" | ").toUtf8() + " / Tempo " + AppSettings::GetSetting("Settings", "Tempo").toUtf8();
    });
    // The message is the native path, the size reason and the note that changes are lost,
    // separated by blank CRLF lines; the child still reads Tempo 8 from memory.
    EXPECT_EQ(outcome.value_or("<the child did not run>"),
              "The settings could not be saved to " + QDir::toNativeSeparators(file).toUtf8() +
                  ".\r\n\r\nThe file would be larger than the system lets the program write.\r\n\r\n"
                  "Changes to the settings will not be kept after the program ends. / Tempo 8");
    // In the parent the file is byte-identical and alone in its folder, so no temporary copy was
    // left behind.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(QDir(QFileInfo(file).path()).entryList(QDir::Files | QDir::Hidden), QStringList({QFileInfo(file).fileName()}));
}

// A settings file dated long ago: writing it moves the date on.
const QDateTime kLongAgo(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);

// Sets the file's modification time to kLongAgo, so any later write shows as a changed time in
// Written.
void DateLongAgo(const QString& file) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(kLongAgo, QFileDevice::FileModificationTime));
}

bool Written(const QString& file) { return QFileInfo(file).lastModified() != kLongAgo; }

// Setting a value the store holds as that text leaves the file alone; any
// other text, a first value (an empty one too), or a value that a hand edit
// left as a list is written.
TEST(AppSettings, AValueIsWrittenOnlyWhenItsTextChanges) {
    RecordingPrompter prompter;
    AppSettings::SaveSetting("Settings", "Tempo", "7");
    AppSettings::SaveSetting("Settings", "ChartFile", "");
    AppSettings::SaveBool("FretNumbers", false);
    // Strum is stored as a list directly through QSettings, bypassing AppSettings, as a hand edit
    // would leave it.
    QSettings(settingsFile(), QSettings::IniFormat).setValue("Settings/Strum", QStringList{"1", "2"});
    const struct {
        const char* key;
        const char* value;
        bool written;
    } cases[] = {
        {"Tempo", "7", false}, {"ChartFile", "", false}, {"FretNumbers", "False", false},
        {"Tempo", "8", true},  {"Tempo", " 8", true},    {"ChartName", "", true},
        {"Strum", "1, 2", true}, {"Strum", "1, 2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        DateLongAgo(settingsFile());
        AppSettings::SaveSetting("Settings", c.key, c.value);
        EXPECT_EQ(Written(settingsFile()), c.written);
        EXPECT_EQ(AppSettings::GetSetting("Settings", c.key, "<none>"), QString(c.value));
        const QVariant stored = QSettings(settingsFile(), QSettings::IniFormat).value(QString("Settings/") + c.key);
        // After each save the stored value reads back as a plain string, never as a list.
        EXPECT_EQ(stored.typeId(), QMetaType::QString);
        EXPECT_EQ(stored.toString(), QString(c.value));
    }
    // None of these saves raised a message.
    EXPECT_TRUE(prompter.Messages().empty());
}

// Whole pixels go to twips exactly and come back unchanged through Rect.
TEST(Twips, PixelRectanglesAndWholePixelsInTwips) {
    // Every field is scaled by 15 per pixel, so 617 wide becomes 9255, and Rect divides back
    // exactly; negative positions and zero sizes are included.
    const QRect cases[] = {QRect(0, 0, 0, 0), QRect(12, 34, 617, 416), QRect(-80, -5, 1, 2),
                           QRect(1279, 799, 1280, 800)};
    for (const QRect& pixels : cases) {
        const QRect twips = Twips::FromPixels(pixels);
        EXPECT_EQ(twips, QRect(pixels.x() * 15, pixels.y() * 15, pixels.width() * 15, pixels.height() * 15));
        EXPECT_EQ(Twips::Rect(twips), pixels);
    }
    // Single values scale the same way: -7 gives -105 and 0.5 gives 7.5.
    EXPECT_EQ(Twips::FromPixels(-7), -105);
    EXPECT_DOUBLE_EQ(Twips::FromPixels(0.5), 7.5);
}

TEST(SystemColors, ClassicTableAndPlainRgb) {
    // Values with the high bit set select from a fixed table, and an index outside it gives black;
    // other values are plain colors with red in the low byte, so 0x00FF8040 gives red 0x40, green
    // 0x80 and blue 0xFF.
    EXPECT_EQ(SystemColors::ToQColor(0x8000000F), QColor(212, 208, 200));  // button face
    EXPECT_EQ(SystemColors::ToQColor(0x80000005), QColor(255, 255, 255));  // window
    EXPECT_EQ(SystemColors::ToQColor(0x8000000C), QColor(128, 128, 128));  // workspace
    EXPECT_EQ(SystemColors::ToQColor(0x80000012), QColor(0, 0, 0));        // button text
    EXPECT_EQ(SystemColors::ToQColor(0x800000FF), QColor(0, 0, 0));        // unknown index
    EXPECT_EQ(SystemColors::ToQColor(SystemColors::Rgb(255, 0, 0)), QColor(255, 0, 0));
    EXPECT_EQ(SystemColors::ToQColor(0x00E0E0E0), QColor(224, 224, 224));
    EXPECT_EQ(SystemColors::ToQColor(0x00FF8040), QColor(0x40, 0x80, 0xFF));  // &H00BBGGRR
}

// Once the app fonts are registered, the family actually resolved for both the default request and
// the bold 8.25-point request is the face asked for, not a substitute.
TEST(AppFonts, TahomaIsTheRealFaceInBothWeights) {
    AppFonts::RegisterAppFonts();
    EXPECT_EQ(QFontInfo(AppFonts::Tahoma()).family(), QString("Tahoma"));
    const QFontInfo bold(AppFonts::Tahoma(8.25, true));
    EXPECT_EQ(bold.family(), QString("Tahoma"));
    EXPECT_TRUE(bold.bold());
}

// GetAppPath adds one separator unless the folder already ends in one, and an empty folder gives
// "/"; the previous folder is saved and restored so later tests still see it.
TEST(AppPaths, AppPathHasExactlyOneTrailingSeparator) {
    struct Case { const char* folder; const char* path; };
    const Case cases[] = {
        {"/home/u/.local/share/Quillfret Pro", "/home/u/.local/share/Quillfret Pro/"},
        {"/home/u/.local/share/Quillfret Pro/", "/home/u/.local/share/Quillfret Pro/"},
        {"/", "/"},
        {"", "/"},
    };
    const QString saved = AppPaths::GetAppPath();
    for (const Case& c : cases) {
        AppPaths::SetAppFolder(c.folder);
        EXPECT_EQ(AppPaths::GetAppPath(), QString(c.path)) << '"' << c.folder << '"';
    }
    AppPaths::SetAppFolder(saved);
}

}  // namespace
