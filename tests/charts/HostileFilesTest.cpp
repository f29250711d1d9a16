// Charts on a machine that is not kind: a disk that fills as a chart is
// saved, hand-edited files of any size, and a file where the chart folder
// should be. The user's bytes are never lost, the window is never held for
// long, and each message names what is wrong.

#include <QFileInfo>
#include <QPushButton>
#include <QStyleOptionViewItem>

#include "ChartTestSupport.h"
#include "FileSizeLimit.h"
#include "modDefaultCharts.h"

using namespace charttest;

namespace {

// A default chart as a first run writes it: 16 chords, 704 bytes.
QByteArray ProgHouse() { return ReadBytes(QStringLiteral(QF_CHARTS_TEST_DATA "/default-charts/Prog_House.cht")); }

// The reason a write past the child's file-size limit gives, as a full disk gives its own.
const QString kNoRoom = QStringLiteral("The file would be larger than the system lets the program write.");

// What `step` returned in a child that cannot write a byte into any file.
QByteArray OnAFullDisk(const std::function<QByteArray()>& step) {
    return filelimit::InChild(0, step).value_or("<the child did not run>");
}

QByteArray Outcome(bool ok, const QString& error) { return ok ? "done" : "failed: " + error.toUtf8(); }

class HostileFiles : public ChartTest {
protected:
    QByteArray Messages() const {
        QStringList texts;
        for (const auto& m : prompter.Messages()) texts << m.text;
        return texts.join(QStringLiteral(" | ")).toUtf8();
    }
    QStringList Codes() const { return Texts(*panel.m_lstItemCode()); }

    ctlChartControls panel;
    RecordingHost host{panel};
};

TEST_F(HostileFiles, OnAFullDiskNoWriterShortensAChart) {
    const QByteArray old = ProgHouse();
    ASSERT_EQ(old.size(), 704);
    Write("Prog_House", old);
    ChartContent content = ChartFile::Parse(old);
    content.Items.swapItemsAt(0, 1);
    const struct {
        const char* what;
        std::function<bool(QString*)> write;
    } writers[] = {
        {"a whole chart", [&](QString* e) { return ChartFile::Write(Path("Prog_House"), content, e); }},
        {"its bytes", [&](QString* e) { return ChartFile::WriteBytes(Path("Prog_House"), old + old, e); }},
        {"an item added",
         [&](QString* e) { return ChartFile::Append(Path("Prog_House"), "Chord: A Major (1)", "0,6,0,0,2,1", e); }},
    };
    for (const auto& w : writers) {
        EXPECT_EQ(OnAFullDisk([&] {
                      QString error;
                      const bool ok = w.write(&error);
                      return Outcome(ok, error);
                  }),
                  "failed: " + kNoRoom.toUtf8())
            << w.what;
        EXPECT_EQ(Read("Prog_House"), old) << w.what;
        EXPECT_EQ(AllFiles(), QStringList({"Charts", "Charts/Prog_House.cht"})) << w.what;
    }
}

TEST_F(HostileFiles, OnAFullDiskMoveAndDeleteSayWhyAndChangeNothing) {
    Write("Prog_House", ProgHouse());
    host.Start(QStringLiteral("Prog_House"));
    panel.SetInitialized(true);
    panel.SelectItem(0);
    const QByteArray why = "The chart \"Prog_House\" could not be saved; it is left as it was.\r\n\r\n" + kNoRoom.toUtf8();
    const struct {
        const char* what;
        std::function<void()> act;
    } edits[] = {
        {"Move Down", [&] { panel.cmdUpDown(1)->click(); }},
        {"Move Up", [&] {
             panel.SelectItem(1);
             panel.cmdUpDown(0)->click();
         }},
        {"Delete", [&] {
             prompter.answers.push_back(Prompter::Answer::Yes);
             panel.cmdDeleteItem()->click();
         }},
    };
    for (const auto& edit : edits) {
        EXPECT_EQ(OnAFullDisk([&] {
                      edit.act();
                      const QStringList messages = [&] {
                          QStringList texts;
                          for (const auto& m : prompter.Messages())
                              if (m.buttons == Prompter::Buttons::Ok) texts << m.text;
                          return texts;
                      }();
                      return messages.join(" | ").toUtf8() + " / items " + QByteArray::number(panel.ItemCount());
                  }),
                  why + " / items 16")
            << edit.what;
        EXPECT_EQ(Read("Prog_House"), ProgHouse()) << edit.what;
    }
    EXPECT_EQ(AllFiles(), QStringList({"Charts", "Charts/Prog_House.cht"}));
}

TEST_F(HostileFiles, OnAFullDiskTheDefaultChartsAreNotWrittenEmpty) {
    EXPECT_EQ(OnAFullDisk([&] {
                  const bool ok = modDefaultCharts::WriteDefaultCharts();
                  return Outcome(ok, QString()) + " " + Messages();
              }),
              "failed:  The chart \"End_1\" could not be written:\r\n" + kNoRoom.toUtf8());
    // Not six empty charts that a later run would take as the user's.
    EXPECT_EQ(AllFiles(), QStringList({"Charts"}));
}

// What the item list measures a row at: what it paints, too.
int RowWidth(const QListWidget& list, int row) {
    QStyleOptionViewItem option;
    option.initFrom(&list);
    return list.itemDelegate()->sizeHint(option, list.model()->index(row, 0)).width();
}

TEST_F(HostileFiles, ALineOfAMegabyteIsShownCutAndKeptWhole) {
    const QByteArray big(1024 * 1024, 'v');
    const QByteArray lines[] = {"Chord: A 7 (1)~c1", "Verse: " + big, "Chord: E (1)~" + big};
    Write("Long", "DESC:" + big + "\r\n" + lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n");
    host.Start(QStringLiteral("Long"));
    panel.SetInitialized(true);
    host.Take();

    ASSERT_EQ(panel.ItemCount(), 3);
    EXPECT_EQ(panel.lblChartCaption()->text(), QString(ChartFile::kLongestShown, 'v'));
    // Measured as a row of what is shown of it.
    host.items.item(0)->setText(host.items.item(1)->text().left(ChartFile::kLongestShown));
    EXPECT_EQ(RowWidth(host.items, 1), RowWidth(host.items, 0));
    host.items.item(0)->setText(QStringLiteral("Chord: A 7 (1)"));
    panel.SelectItem(1);
    panel.SelectItem(2);
    EXPECT_EQ(host.Take(), QStringList({"ChartSelected", "ShowChartText( " + QString(ChartFile::kLongestShown - 7, 'v') + ")",
                                        "ChartSelected",
                                        "ShowChartChord(" + QString(ChartFile::kLongestShown, 'v') + "$E)"}));
    EXPECT_EQ(panel.GetItemCode(2), "Chord: E (1)~" + QString(ChartFile::kLongestShown, 'v'));

    // Moved, the lines go to the file whole (the text line with its "~", as
    // every item is saved).
    panel.SelectItem(0);
    panel.cmdUpDown(1)->click();
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_EQ(Read("Long"), "DESC:" + big + "\r\n" + lines[1] + "~\r\n" + lines[0] + "\r\n" + lines[2] + "\r\n");
    // The question names the item as far as it is shown.
    prompter.answers.push_back(Prompter::Answer::No);
    panel.SelectItem(0);
    panel.cmdDeleteItem()->click();
    ASSERT_EQ(prompter.Messages().size(), 1u);
    EXPECT_EQ(prompter.Messages()[0].text, "Are you sure you wish to delete \"Verse: " +
                                               QString(ChartFile::kLongestShown - 7, 'v') + "\" from this chart?");
}

TEST_F(HostileFiles, AFileLargerOrFullerThanAChartCanBeIsNotOpened) {
    QByteArray full = "DESC:\r\n";
    for (int i = 0; i < ChartFile::kMostItems; ++i) full += "C~1\r\n";
    const struct {
        const char* what;
        QByteArray bytes;
        QString reason;  // empty: it opens
    } cases[] = {
        {"as many items as a chart holds", full, {}},
        {"one more", full + "C~1\r\n", "The file holds more items than a chart can (100,000)."},
        {"blank lines are no items", full + "\r\n \r\n\r\n", {}},
        {"larger than a chart can be", QByteArray(ChartFile::kLargestChart + 1, '\n'),
         "The file is larger than a chart can be (8 MB)."},
    };
    for (const auto& c : cases) {
        Write("Big", c.bytes);
        ChartContent content;
        QString reason;
        const ChartFile::ReadStatus status = ChartFile::Read(Path("Big"), &content, &reason);
        if (c.reason.isEmpty()) {
            EXPECT_EQ(status, ChartFile::ReadStatus::Ok) << c.what;
            EXPECT_EQ(content.Items.size(), ChartFile::kMostItems) << c.what;
            continue;
        }
        EXPECT_EQ(status, ChartFile::ReadStatus::Unreadable) << c.what;
        EXPECT_EQ(reason, c.reason) << c.what;
        EXPECT_TRUE(content.Items.isEmpty()) << c.what;
    }

    // Chosen in the panel, it says why and is left as it is.
    host.Start(QStringLiteral("Big"));
    panel.SetInitialized(true);
    EXPECT_EQ(Messages(), "The chart \"Big\" could not be read.\r\n\r\nThe file is larger than a chart can be (8 MB).");
    EXPECT_EQ(panel.ItemCount(), 0);
    QString error;
    EXPECT_FALSE(ChartFile::Append(Path("Big"), "Chord: A", "1", &error));
    EXPECT_EQ(error, QStringLiteral("The file is larger than a chart can be (8 MB)."));
    EXPECT_EQ(QFileInfo(Path("Big")).size(), ChartFile::kLargestChart + 1);
}

TEST_F(HostileFiles, AFileWhereTheChartFolderShouldBeIsNamedAtOnceAndAtNewChart) {
    WriteBytes(folder.chopped(1), "not a folder");
    const QString named = '"' + QDir::toNativeSeparators(folder.chopped(1)) + '"';
    host.Start();
    EXPECT_EQ(Messages(), "The charts cannot be listed: their folder cannot be used.\r\n\r\n" + named.toUtf8() +
                              " is a file, where a folder is needed.");
    prompter.calls.clear();
    prompter.inputs.push_back(QStringLiteral("Folk"));
    panel.cmdAdd()->click();
    EXPECT_EQ(Messages(), "The chart \"Folk\" could not be created.\r\n\r\n" + named.toUtf8() +
                              " is a file, where a folder is needed.");
    EXPECT_EQ(panel.ChartCount(), 0);
    EXPECT_EQ(ReadBytes(folder.chopped(1)), QByteArray("not a folder"));
}

}  // namespace
