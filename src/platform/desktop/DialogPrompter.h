#pragma once
// The real prompter: the toolkit's message and input dialogs, each a modal
// box of the program (Close only, kept on the screen). The program's start-up
// makes it the real one (Prompter::SetReal).

#include "Prompter.h"

class DialogPrompter : public Prompter {
public:
    Answer Message(const QString& text, const QString& title, Icon icon, Buttons buttons,
                   bool systemModal) override;
    std::optional<QString> Input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override;
    void RunModal(QDialog& dialog) override;
};
