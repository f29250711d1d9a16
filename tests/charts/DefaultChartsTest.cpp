// The first run's six charts, byte for byte, and an existing chart folder
// left as it is.

#include "ChartTestSupport.h"
#include "modDefaultCharts.h"

using namespace charttest;

namespace {

// The six names are in no sorted order; the first test sorts a copy case-insensitively before
// comparing it with ListCharts, so the order here does not matter.
const QStringList kNames = {"End_1",        "Prog_House",      "Prog_Hotel",
                            "Prog_Blues_1", "Prog_145_Open_G", "Prog_145_R6_A"};

// Adds nothing to ChartTest, whose folder, prompter, Read, Write and AllFiles helpers these tests
// use.
class DefaultCharts : public ChartTest {};

TEST_F(DefaultCharts, FirstRunWritesTheSixChartsByteForByte) {
    ASSERT_TRUE(modDefaultCharts::WriteDefaultCharts());
    // The data-folder macro is a string literal joined to the suffix at compile time, so each
    // reference chart's path is expected + name + ".cht".
    const QString expected = QStringLiteral(QF_CHARTS_TEST_DATA "/default-charts/");
    for (const QString& name : kNames) {
        const QByteArray want = ReadBytes(expected + name + ".cht");
        // A reference file without its CRLF ending would make the byte comparison below fail for
        // the wrong reason, so the test stops at the reference file instead.
        ASSERT_TRUE(want.endsWith("\r\n")) << name.toStdString();
        EXPECT_EQ(Read(name), want) << name.toStdString();
    }
    QStringList sorted = kNames;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(ChartFile::ListCharts(folder), sorted);
    EXPECT_EQ(AllFiles().size(), 7);  // the folder and its six charts
    // A successful first run neither asks nor tells the user anything.
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(DefaultCharts, AnExistingFolderEvenEmptyIsLeftAlone) {
    // The folder exists but is empty, and WriteDefaultCharts still returns true without writing
    // any chart.
    QDir().mkpath(folder);
    EXPECT_TRUE(modDefaultCharts::WriteDefaultCharts());
    EXPECT_EQ(AllFiles(), QStringList({"Charts"}));

    // A chart of the user's must come through a second call with its bytes unchanged.
    Write("Mine", "DESC:mine\r\n");
    EXPECT_TRUE(modDefaultCharts::WriteDefaultCharts());
    EXPECT_EQ(AllFiles(), QStringList({"Charts", "Charts/Mine.cht"}));
    EXPECT_EQ(Read("Mine"), QByteArray("DESC:mine\r\n"));
}

// Said once, by the chart panel as start-up hands it its list right after.
TEST_F(DefaultCharts, AFolderThatCannotBeMadeIsLeftForThePanelToReport) {
    // A plain file sits where the folder must go, so the folder cannot be made; the call fails
    // silently and only the panel's start-up reports it.
    WriteBytes(dataDir.path() + "/Charts", "a file in the folder's place");
    EXPECT_FALSE(modDefaultCharts::WriteDefaultCharts());
    EXPECT_TRUE(prompter.calls.empty());
    ctlChartControls panel;
    RecordingHost host(panel);
    host.Start();
    const auto messages = prompter.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, QStringLiteral("Quillfret Pro"));
    EXPECT_EQ(messages[0].icon, Prompter::Icon::Exclamation);
    EXPECT_TRUE(messages[0].text.startsWith("The charts cannot be listed")) << messages[0].text.toStdString();
    // The file in the folder's place is not touched.
    EXPECT_EQ(ReadBytes(dataDir.path() + "/Charts"), QByteArray("a file in the folder's place"));
}

TEST_F(DefaultCharts, ProgHouseLoadsSixteenItemsAndShowsItsFirstChord) {
    ASSERT_TRUE(modDefaultCharts::WriteDefaultCharts());
    ctlChartControls panel;
    RecordingHost host(panel);
    host.Start(QStringLiteral("Prog_House"));
    EXPECT_EQ(panel.ItemCount(), 16);
    EXPECT_EQ(panel.lblChartCaption()->text(), QString());  // no description until an edit saves one
    panel.SetInitialized(true);
    panel.SelectItem(0);
    // Selecting row 0 records a selection and then the chord display for the chart's first item.
    EXPECT_EQ(host.Take(), QStringList({"ChartSelected", "ShowChartChord(0,6,0,0,2,2,2,3,1,1,0,0$A)"}));
}

}  // namespace
