#pragma once

#include <QObject>

// The first work of a run on the interactor's thread: the check (and, when
// needed, migration) of the database file, then the staged start of the
// facade. Both go ahead of every other action queued with them, so the check
// has ended before anything opens the settings store or the database. The
// check's outcome goes to the log; this object is the receiver, so it must
// live for the whole run.
class StartUpBatch : public QObject
{
    Q_OBJECT

public:
    explicit StartUpBatch(QObject *parent = nullptr);
};
