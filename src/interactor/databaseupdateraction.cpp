/*
 * Checks and migrates the database file on the worker thread: the updater decides whether
 * migration is needed, and the action signals the start, pauses, migrates and reports completed()
 * or errorOccurred(). With removeOnError, errorOccurred reaches onErrorOccurred first, through the
 * constructor's direct connection, which moves the file aside or ends the program.
 */
#include "databaseupdateraction.h"

#include "databasefilebackup.h"
#include "databasequeries.h"
#include "databaseupdater.h"
#include "interactorlog.h"

#include <QThread>

namespace Interactor::Action {

// StartUpPriority (0) sorts this ahead of normal actions (2) in the same batch.
IA_DatabaseUpdater::IA_DatabaseUpdater(bool removeOnError)
    : Base(StartUpPriority)
{
    // Made first, so the file is out of the way before any creator hears of
    // the error.
    if (removeOnError)
        connect(this, &IA_DatabaseUpdater::errorOccurred, this, &IA_DatabaseUpdater::onErrorOccurred,
                Qt::DirectConnection);
}

void IA_DatabaseUpdater::setPause(Pause pause)
{
    m_pause = std::move(pause);
}

void IA_DatabaseUpdater::run()
{
    DatabaseUpdater::DatabaseUpdater updater(DatabaseQueries::databasePath());
    // A missing, current or unreadable file ends the run here with no signal; only the unreadable
    // case is logged.
    if (!updater.needToUpdate()) {
        if (updater.fileUnreadable())
            qCWarning(lcInteractor).noquote() << Q_FUNC_INFO << updater.errorString() << "- left as it is";
        return;
    }
    if (!updater.readyToUpdate()) {
        qCWarning(lcInteractor).noquote() << Q_FUNC_INFO << updater.errorString();
        emit errorOccurred(QStringLiteral("Can't find updater for current DB file"));
        return;
    }

    emit updateStarted();
    // A test's pause replaces the sleep; the product waits pauseBeforeUpdate, 4 s, passed as 4000
    // ms.
    if (m_pause)
        m_pause(pauseBeforeUpdate);
    else
        QThread::msleep(std::chrono::milliseconds(pauseBeforeUpdate).count());
    if (updater.update())
        emit completed();
    else
        emit errorOccurred(QStringLiteral("Error occurred while DB updating"));
}

void IA_DatabaseUpdater::onErrorOccurred(const QString &errorString)
{
    qCWarning(lcInteractor).noquote() << Q_FUNC_INFO << '\t' << errorString;
    qCWarning(lcInteractor).noquote() << Q_FUNC_INFO << '\t' << "So moving the old DB aside";

    const QString databasePath = DatabaseQueries::databasePath();
    const DatabaseFileBackup::Result backup = DatabaseFileBackup::moveAside(databasePath);
    if (backup.moved) {
        qCCritical(lcInteractor).noquote()
            << Q_FUNC_INFO
            << QStringLiteral(
                   "the database could not be used; it is kept as %1 and a new one takes its place")
                   .arg(backup.backupPath);
        return;
    }
    // A failed move with an empty error text returns with the file left in place; any text stops
    // the program.
    if (!backup.errorString.isEmpty()) {
        // Starting on a file that cannot be migrated would damage it further,
        // and a new one cannot take its place: end here, the file untouched.
        qFatal("Can't delete old DB file: %s", qUtf8Printable(backup.errorString));
    }
}

} // namespace Interactor::Action
