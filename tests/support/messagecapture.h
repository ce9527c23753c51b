#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

// Keeps every message the process logs while it lives, from any thread, and
// passes each on to the handler it replaced, so a test can check what reached
// the log (no secret, for one). One at a time: Qt has one message handler.
class MessageCapture
{
public:
    MessageCapture()
    {
        clear();
        s_previous = qInstallMessageHandler(&MessageCapture::capture);
    }
    ~MessageCapture() { qInstallMessageHandler(s_previous); }
    MessageCapture(const MessageCapture &) = delete;
    MessageCapture &operator=(const MessageCapture &) = delete;

    static QStringList lines()
    {
        QMutexLocker lock(&s_lock);
        return s_lines;
    }

    static void clear()
    {
        QMutexLocker lock(&s_lock);
        s_lines.clear();
    }

private:
    static void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        {
            QMutexLocker lock(&s_lock);
            s_lines.append(message);
        }
        if (s_previous)
            s_previous(type, context, message);
    }

    static inline QMutex s_lock;
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};
