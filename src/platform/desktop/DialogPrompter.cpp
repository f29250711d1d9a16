/*
 * Implements the prompter with the toolkit's message box and input dialog. Each is parented to the
 * active window, prepared by ModalBox::Prepare and run with exec. Input and RunModal also pass
 * their dialog to ScreenFit::Keep, which Message does not.
 */
#include "DialogPrompter.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "ModalBox.h"
#include "ScreenFit.h"

namespace {

QString plainBreaks(QString text) {
    // Callers may write line breaks as CR LF; each pair becomes a single LF, so the text has one
    // break per line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

QMessageBox::Icon toIcon(Prompter::Icon icon) {
    switch (icon) {
        case Prompter::Icon::Critical: return QMessageBox::Critical;
        case Prompter::Icon::Question: return QMessageBox::Question;
        case Prompter::Icon::Exclamation: return QMessageBox::Warning;
        case Prompter::Icon::Information: return QMessageBox::Information;
        case Prompter::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

Prompter::Answer DialogPrompter::Message(const QString& text, const QString& title, Icon icon, Buttons buttons,
                                         bool systemModal) {
    QMessageBox box(toIcon(icon), title, plainBreaks(text),
                    buttons == Buttons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                    QApplication::activeWindow());
    // Only a system-modal request changes the modality; it becomes application-modal, which blocks
    // every window of the program.
    if (systemModal) box.setWindowModality(Qt::ApplicationModal);
    ModalBox::Prepare(box);
    const int result = box.exec();
    // With Ok only, however the box was closed counts as Ok. With YesNo, anything but Yes, such as
    // closing the window, counts as No.
    if (buttons == Buttons::Ok) return Answer::Ok;
    return result == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

std::optional<QString> DialogPrompter::Input(const QString& prompt, const QString& title,
                                             const QString& defaultText) {
    // Made here rather than by getText, so that it can be kept on the
    // screen and offer no minimise.
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setLabelText(plainBreaks(prompt));
    box.setInputMode(QInputDialog::TextInput);
    box.setTextValue(defaultText);
    ModalBox::Prepare(box);
    ScreenFit::Keep(&box);
    // Cancel or closing the box gives nothing. An accepted empty field gives an empty text.
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue();
}

void DialogPrompter::RunModal(QDialog& dialog) {
    // Prepared and kept on the screen just as the input box is, then run until it closes.
    ModalBox::Prepare(dialog);
    ScreenFit::Keep(&dialog);
    dialog.exec();
}
