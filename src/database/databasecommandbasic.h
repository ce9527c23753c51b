#pragma once

#include <QObject>
#include <QRunnable>

// Base of every database command.
//
// Thread contract: a command is created without a parent in the posting
// thread, which copies every input into members and connects the result
// signals before posting it with DatabaseThreadService::instanceExecuteCommand.
// From then on it belongs to the database thread: run() does its work there
// and emits its results there (queued calls reach receivers in other threads).
// With autoDelete() set (the default) it is deleted right after run().
class DatabaseCommandBasic : public QObject, public QRunnable
{
    Q_OBJECT

public:
    DatabaseCommandBasic();
    ~DatabaseCommandBasic() override;

    void run() override;

signals:
    void resultReady();
};
