/*
 * Applies new SIP log settings to the engine, trims old log files to the new count, then reports
 * the requested mask.
 */
#include "voipsetlogging.h"

#include "interactor.h"
#include "voiplogscleanup.h"

namespace Interactor::Action {

IA_VoipSetLogging::IA_VoipSetLogging(const QString &folder, int loggingMask, int filesCount)
    : m_folder(folder)
    , m_loggingMask(loggingMask)
    , m_filesCount(filesCount)
{ }

void IA_VoipSetLogging::runWithInteractor(QPointer<Interactor> &interactor)
{
    interactor->setVoipLogging(m_folder, m_loggingMask, m_filesCount);
    // Runs after the engine call, so the trim uses the count just set.
    voipLogsCleanUp(m_filesCount);
    emit completed(m_loggingMask);
}

} // namespace Interactor::Action
