/*
 * Two process-wide pointers, an installed prompter and a real one, decide what Current returns,
 * with a logging prompter as the last resort. Install and SetReal only store the pointer and
 * delete nothing.
 */
#include "Prompter.h"

#include <QDialog>

#include "AppLog.h"

namespace {

// What a program that has no real prompter yet would ask: logged, so that
// nothing asked is lost unseen.
class LogPrompter : public Prompter {
public:
    Answer Message(const QString& text, const QString& title, Icon, Buttons buttons, bool) override {
        qCWarning(AppLog::Category(), "%s: %s", qPrintable(title), qPrintable(text.simplified()));
        // Answers as a dismissed box would: No to a question, Ok otherwise, so the caller takes
        // the path of a user who declined.
        return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
    std::optional<QString> Input(const QString& prompt, const QString& title, const QString&) override {
        qCWarning(AppLog::Category(), "%s: %s (not asked)", qPrintable(title), qPrintable(prompt.simplified()));
        return std::nullopt;
    }
    void RunModal(QDialog& dialog) override {
        qCWarning(AppLog::Category(), "%s: not shown", qPrintable(dialog.windowTitle()));
    }
};

Prompter*& installed() {
    static Prompter* prompter = nullptr;
    return prompter;
}

Prompter*& real() {
    static Prompter* prompter = nullptr;
    return prompter;
}

}  // namespace

Prompter& Prompter::Current() {
    // The installed prompter comes before the real one, so a test's answers hold even after
    // start-up has set the dialogs.
    if (Prompter* p = installed()) return *p;
    if (Prompter* p = real()) return *p;
    static LogPrompter none;
    return none;
}

void Prompter::Install(Prompter* prompter) { installed() = prompter; }

void Prompter::SetReal(Prompter* prompter) { real() = prompter; }
