#pragma once
// The lines of the program's log category (its warnings) while a
// LogCapture lives; other lines go on to the handler before it.

#include <QLoggingCategory>
#include <QStringList>

#include "AppLog.h"

class LogCapture {
public:
    LogCapture() : previous_(qInstallMessageHandler(&LogCapture::handle)) { current() = this; }
    ~LogCapture() {
        qInstallMessageHandler(previous_);
        current() = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines;

private:
    static LogCapture*& current() {
        static LogCapture* capture = nullptr;
        return capture;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        LogCapture* self = current();
        if (qstrcmp(context.category, AppLog::Category().categoryName()) == 0 && type == QtWarningMsg)
            self->lines.append(text);
        else if (self->previous_)
            self->previous_(type, context, text);
    }

    QtMessageHandler previous_;
};
