#pragma once

#include <QStringList>
#include <QtGlobal>

// The program's message handler: every message of every thread becomes one
// time-stamped, level-tagged line in this run's log file and a longer line on
// standard error. The log lock is the innermost lock of the program: nothing
// else is locked while it is held.
class DebugMessageHandler
{
public:
    static void init();
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);

    // Log-folder files matching any wildcard filter, newest first.
    static QStringList logFiles(const QStringList &filters);
};
