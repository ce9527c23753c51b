#pragma once

#include <QObject>
#include <QString>

// The first work of a run on the interactor's thread: the check (and, when
// needed, migration) of the database file, then the staged start of the
// facade. Both go ahead of every other action queued with them, so the check
// has ended before anything opens the settings store or the database.
//
// The check's outcome is logged and announced here; this object is the
// receiver of the actions' reports, so they reach nobody once it is gone.
class StartUpBatch : public QObject
{
    Q_OBJECT

public:
    explicit StartUpBatch(QObject *parent = nullptr);

Q_SIGNALS:
    // An outdated database is being migrated: the window says so meanwhile.
    void databaseUpdateStarted();
    // The database could not be brought up to date: it was moved aside
    // beside a new, empty one. errorString says why, for the log.
    void databaseSetAside(const QString &errorString);
};
