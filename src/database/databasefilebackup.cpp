/*
 * Moves a database file and whichever SQLite companion files exist to a free timestamped backup
 * name, as one unit. freeBackupName builds candidate names from the path and the time, and skips
 * any name whose base or companion name is already taken. moveAside then renames each present file
 * in turn. If one rename fails, it renames the files already moved back, newest first, before it
 * reports the error.
 */
#include "databasefilebackup.h"

#include "databaselog.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>

#include <array>

namespace {
// The same suffix is appended to the backup name, so each companion file keeps its pairing with
// the main file.
const std::array<QLatin1String, 3> kCompanionSuffixes {QLatin1String("-journal"), QLatin1String("-wal"),
                                                       QLatin1String("-shm")};
// Enough for every start within one second; beyond it something is wrong.
constexpr int kMaximumNameAttempts = 100;

// True when the name or any companion name is taken, so a backup never lands beside a stale
// journal left by another backup.
bool anyExists(const QString &base)
{
    if (QFileInfo::exists(base))
        return true;
    for (const QLatin1String &suffix : kCompanionSuffixes) {
        if (QFileInfo::exists(base + suffix))
            return true;
    }
    return false;
}

QString freeBackupName(const QString &databasePath, const QDateTime &when)
{
    const QString stem = databasePath + QLatin1Char('.') + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int attempt = 0; attempt < kMaximumNameAttempts; ++attempt) {
        // With stem S, the attempts are S.backup, then S-1.backup up to S-99.backup; when all 100
        // are taken the result is an empty string.
        const QString candidate = attempt == 0 ? stem + QStringLiteral(".backup")
                                               : QStringLiteral("%1-%2.backup").arg(stem).arg(attempt);
        if (!anyExists(candidate))
            return candidate;
    }
    return {};
}
} // namespace

DatabaseFileBackup::Result DatabaseFileBackup::moveAside(const QString &databasePath, const QDateTime &when)
{
    Result result;
    if (!QFileInfo::exists(databasePath))
        return result;

    const QString backupPath = freeBackupName(databasePath, when);
    // An empty name means every candidate was taken; nothing has been moved at this point.
    if (backupPath.isEmpty()) {
        result.errorString = QStringLiteral("No free name for a backup of the database file");
        qCWarning(lcDatabase).noquote() << Q_FUNC_INFO << result.errorString;
        return result;
    }

    // The main file goes first, so an undo restores it last.
    QList<QPair<QString, QString>> moves {{databasePath, backupPath}};
    for (const QLatin1String &suffix : kCompanionSuffixes) {
        if (QFileInfo::exists(databasePath + suffix))
            moves.append({databasePath + suffix, backupPath + suffix});
    }

    // All or nothing: a file moved without its journal, or a journal left
    // beside the path of the next database, would damage one or the other.
    for (qsizetype index = 0; index < moves.size(); ++index) {
        QFile file(moves.at(index).first);
        if (file.rename(moves.at(index).second))
            continue;
        result.errorString = QStringLiteral("Can't move %1 to %2: %3")
                                 .arg(moves.at(index).first, moves.at(index).second, file.errorString());
        qCWarning(lcDatabase).noquote() << Q_FUNC_INFO << result.errorString;
        // Only the moves before the failing one were done, so only those are reversed.
        for (qsizetype undo = index - 1; undo >= 0; --undo)
            QFile::rename(moves.at(undo).second, moves.at(undo).first);
        return result;
    }

    result.moved = true;
    result.backupPath = backupPath;
    qCWarning(lcDatabase).noquote() << Q_FUNC_INFO << "the database file was moved to" << backupPath;
    return result;
}
