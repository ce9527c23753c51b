#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QtGlobal>

// Qt Test's logger reads the running test row without a lock: a message from
// another thread while the main thread moves on to the next row can crash the
// test program. While this lives, what other threads log is handed to the
// main thread and logged there the next time the test waits; the main
// thread's own messages go straight through, so ignoreMessage() still works
// for them. Make it in initTestCase(), after Qt Test has installed its handler.
class MainThreadLog
{
public:
    MainThreadLog() { s_previous = qInstallMessageHandler(&MainThreadLog::route); }
    ~MainThreadLog()
    {
        // Only if nobody has replaced the handler since.
        const QtMessageHandler current = qInstallMessageHandler(s_previous);
        if (current != &MainThreadLog::route)
            qInstallMessageHandler(current);
    }
    MainThreadLog(const MainThreadLog &) = delete;
    MainThreadLog &operator=(const MainThreadLog &) = delete;

private:
    static void route(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        QCoreApplication *application = QCoreApplication::instance();
        // A fatal message ends the process at once, wherever it comes from.
        if (!application || type == QtFatalMsg || QThread::currentThread() == application->thread()) {
            s_previous(type, context, message);
            return;
        }
        // The context's strings live only as long as this call.
        const QByteArray file(context.file);
        const QByteArray function(context.function);
        const QByteArray category(context.category);
        const int line = context.line;
        QMetaObject::invokeMethod(
            application,
            [=] {
                const QMessageLogContext copy(file.constData(), line, function.constData(),
                                              category.constData());
                s_previous(type, copy, message);
            },
            Qt::QueuedConnection);
    }

    static inline QtMessageHandler s_previous = nullptr;
};
