/*
 * Deletes the oldest SIP library log files beyond a kept count. The action reads that count from
 * Settings, and IA_VoipSetLogging calls the free function directly.
 */
#include "voiplogscleanup.h"

#include "debugmessagehandler.h"
#include "interactorlog.h"
#include "settings.h"

#include <QFile>

namespace Interactor::Action {

void voipLogsCleanUp(int filesCount)
{
    // Newest first, so the oldest are at the end.
    const QStringList files =
        DebugMessageHandler::logFiles({QStringLiteral("voip_*"), QStringLiteral("ortp_*")});
    // Walks from the oldest end down to index filesCount: with 5 files and filesCount 3, indexes 4
    // and 3 are removed, and a negative count clamps to 0.
    for (qsizetype index = files.size() - 1; index >= qMax(filesCount, 0); --index) {
        if (!QFile::remove(files.at(index)))
            qCWarning(lcInteractor).noquote() << Q_FUNC_INFO << "file not deleted" << files.at(index);
    }
}

void IA_VoipLogsCleanUp::run(Settings &settings)
{
    voipLogsCleanUp(settings.voipLoggingFilesCount());
}

} // namespace Interactor::Action
