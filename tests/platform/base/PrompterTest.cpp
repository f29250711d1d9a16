// The one current prompter: what a test installs, else the real one the
// program's start-up set, else one that logs what is asked and answers as a
// closed box would, so that a program without boxes neither blocks nor loses
// a message unseen.

#include <gtest/gtest.h>

#include <QDialog>
#include <functional>

#include "LogCapture.h"
#include "Prompter.h"
#include "QtPrinters.h"
#include "RecordingPrompter.h"

namespace {

TEST(Prompter, WithoutARealOneWhatIsAskedIsLoggedAndAnsweredAsAClosedBox) {
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Settings"));
    const struct {
        const char* asked;
        std::function<bool(Prompter&)> answeredClosed;
        QString logged;
    } cases[] = {
        {"message",
         [](Prompter& p) {
             return p.Message(QStringLiteral("Line one\r\nline two"), QStringLiteral("Title"),
                              Prompter::Icon::Exclamation) == Prompter::Answer::Ok;
         },
         QStringLiteral("Title: Line one line two")},
        {"question",
         [](Prompter& p) {
             return p.Message(QStringLiteral("Sure?"), QStringLiteral("Title"), Prompter::Icon::Question,
                              Prompter::Buttons::YesNo, true) == Prompter::Answer::No;
         },
         QStringLiteral("Title: Sure?")},
        {"input box",
         [](Prompter& p) {
             return !p.Input(QStringLiteral("Name:"), QStringLiteral("New Chart"), QStringLiteral("x")).has_value();
         },
         QStringLiteral("New Chart: Name:")},
        {"modal window",
         [&](Prompter& p) {
             p.RunModal(dialog);
             return dialog.result() == QDialog::Rejected && !dialog.isVisible();
         },
         QStringLiteral("Settings")},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_TRUE(c.answeredClosed(Prompter::Current())) << c.asked;
        ASSERT_EQ(log.lines.size(), 1) << c.asked;
        EXPECT_TRUE(log.lines[0].startsWith(c.logged)) << c.asked << ": " << log.lines[0].toStdString();
    }
}

TEST(Prompter, AnInstalledOneGoesBeforeTheRealOneWhichComesBackAfter) {
    RecordingPrompter real;  // installs itself: taken back below, to stand as the real one
    Prompter::Install(nullptr);
    Prompter::SetReal(&real);
    {
        RecordingPrompter test;
        EXPECT_EQ(&Prompter::Current(), &test);
        Prompter::Current().Message(QStringLiteral("To the test's"), QStringLiteral("Title"), Prompter::Icon::None);
    }
    EXPECT_EQ(&Prompter::Current(), &real);
    Prompter::Current().Message(QStringLiteral("To the real one"), QStringLiteral("Title"), Prompter::Icon::None);
    ASSERT_EQ(real.Messages().size(), 1u);
    EXPECT_EQ(real.Messages()[0].text, QStringLiteral("To the real one"));
    Prompter::SetReal(nullptr);
}

}  // namespace
