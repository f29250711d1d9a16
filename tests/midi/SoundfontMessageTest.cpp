// What the device error box says of a soundfont the built-in synthesizer
// cannot use: each file tried with its real cause, in plain text (no control
// characters), the advice to install one only when none is there, and
// nothing on the console from the loaders behind the synthesizer.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "MidiOutSystem.h"
#include "MidiTestSupport.h"

using namespace miditest;

namespace {

const QString kTimGM6mb = QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");

// While it lives, the calling thread, and each thread it starts meanwhile,
// is held to file permissions as any user is, root too: without it, root
// reads a file of mode 000. Linux keeps capabilities per thread.
class HeldToFilePermissions {
public:
    HeldToFilePermissions() {
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct held[2] = {saved_[0], saved_[1]};
        held[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        restore_ = syscall(SYS_capset, &header_, held) == 0;
    }
    ~HeldToFilePermissions() {
        if (restore_) syscall(SYS_capset, &header_, saved_);
    }
    HeldToFilePermissions(const HeldToFilePermissions&) = delete;
    HeldToFilePermissions& operator=(const HeldToFilePermissions&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool restore_ = false;
};

// What the process writes to its standard error while it lives.
class StderrCapture {
public:
    StderrCapture() {
        std::fflush(stderr);
        if (file_.open()) {
            saved_ = dup(STDERR_FILENO);
            dup2(file_.handle(), STDERR_FILENO);
        }
    }
    ~StderrCapture() { Take(); }
    QByteArray Take() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
            file_.seek(0);
            text_ = file_.readAll();
        }
        return text_;
    }

private:
    QTemporaryFile file_;
    int saved_ = -1;
    QByteArray text_;
};

// The bytes of the installed TimGM6mb, changed by `change`, written to `path`.
bool WriteChanged(const QString& path, const std::function<void(QByteArray&)>& change) {
    QFile in(kTimGM6mb);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QByteArray bytes = in.readAll();
    change(bytes);
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.flush();
}

class SoundfontMessageTest : public MidiFixture {};

TEST_F(SoundfontMessageTest, EachSoundfontIsNamedWithItsRealCause) {
    if (!QFile::exists(kTimGM6mb)) GTEST_SKIP() << kTimGM6mb.toStdString() << " is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString unreadable = dir.filePath(QStringLiteral("unreadable.sf2"));
    ASSERT_TRUE(WriteChanged(unreadable, [](QByteArray&) {}));
    ASSERT_TRUE(QFile::setPermissions(unreadable, QFileDevice::Permissions()));
    const QString header = dir.filePath(QStringLiteral("header.sf2"));
    ASSERT_TRUE(WriteChanged(header, [](QByteArray& b) { b.truncate(100); }));
    const QString half = dir.filePath(QStringLiteral("half.sf2"));
    ASSERT_TRUE(WriteChanged(half, [](QByteArray& b) { b.truncate(b.size() / 2); }));
    // Whole, but its first preset chunk overwritten.
    const QString presets = dir.filePath(QStringLiteral("presets.sf2"));
    qsizetype phdr = -1;
    ASSERT_TRUE(WriteChanged(presets, [&phdr](QByteArray& b) {
        phdr = b.indexOf("pdtaphdr") + 4;
        if (phdr >= 4) b.replace(phdr, 4, "\x01\x02\x03\x04", 4);
    }));
    ASSERT_GE(phdr, 4);
    // Whole, its chunks in order, but a record's index out of range: only
    // the synthesizer's loader sees that.
    const QString indices = dir.filePath(QStringLiteral("indices.sf2"));
    ASSERT_TRUE(WriteChanged(indices, [phdr](QByteArray& b) { b[phdr + 8 + 24] = b[phdr + 8 + 25] = '\xEA'; }));
    const QString other = dir.filePath(QStringLiteral("other.sf2"));
    {
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RIFF\x10\0\0\0WAVEfmt not a soundfont", 32);
    }
    const QString folder = dir.filePath(QStringLiteral("folder.sf2"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString missing = QStringLiteral("/nonexistent/default-GM.sf2");

    const struct {
        const char* name;
        QStringList paths;
        QStringList reasons;  // one a path, each what the reason begins with
        bool adviseInstalling;
        bool quietConsole;
    } cases[] = {
        {"none there", {missing}, {QStringLiteral("not found)")}, true, true},
        {"unreadable", {unreadable, missing},
         {QStringLiteral("cannot be read: permission denied)"), QStringLiteral("not found)")}, false, true},
        {"cut short in its header", {header},
         {QStringLiteral("damaged: cut short: it ends at byte 100, its header gives 5969788 bytes)")}, false, true},
        {"cut short in its samples", {half},
         {QStringLiteral("damaged: cut short: it ends at byte 2984894, its header gives 5969788 bytes)")}, false,
         true},
        {"a preset chunk overwritten", {presets},
         {QStringLiteral("damaged: no 'phdr' chunk where it should begin, at byte %1)").arg(phdr)}, false, true},
        // The loader's own words; libinstpatch's loader, tried after it, asserts on the console.
        {"a record's index out of range", {indices}, {QStringLiteral("damaged: ")}, false, false},
        {"another kind of file and a folder", {other, folder},
         {QStringLiteral("not a soundfont)"), QStringLiteral("cannot be read: it is a folder)")}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> paths;
        for (const QString& p : c.paths) paths.push_back(p.toStdString());
        MidiOutSystem system(paths);
        MIDI_OUT synthOut(system);
        const size_t before = Errors().size();
        QByteArray console;
        {
            StderrCapture stderrCapture;
            {
                const HeldToFilePermissions held;
                synthOut.OpenDevice(-1);
            }
            ASSERT_TRUE(WaitUntilLoaded(synthOut));
            console = stderrCapture.Take();
        }
        if (c.quietConsole) {
            EXPECT_FALSE(console.contains("CRITICAL")) << console.toStdString();
        }
        ASSERT_EQ(Errors().size(), before + 1);
        const QString shown = Errors().back();
        for (qsizetype i = 0; i < c.paths.size(); ++i) {
            const QString named = c.paths[i] + QStringLiteral(" (") + c.reasons[i];
            EXPECT_TRUE(shown.contains(named)) << "wanted: " << named.toStdString() << "\nshown: " << shown.toStdString();
        }
        EXPECT_FALSE(shown.contains(QStringLiteral("ipatch"))) << shown.toStdString();
        EXPECT_EQ(shown.contains(QStringLiteral("Install one")), c.adviseInstalling) << shown.toStdString();
        EXPECT_EQ(shown.contains(QStringLiteral("could not use its General MIDI soundfont")), !c.adviseInstalling)
            << shown.toStdString();
        for (const QChar ch : shown)
            EXPECT_TRUE(ch.isPrint() || ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
                << "U+" << std::hex << static_cast<int>(ch.unicode()) << " in " << shown.toStdString();
    }
}

}  // namespace
