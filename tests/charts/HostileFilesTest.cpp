// Charts on a machine that is not kind: a disk that fills as a chart is
// saved. The user's bytes are never lost, and each message names what is
// wrong.

#include <QPushButton>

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

}  // namespace
