/*
 * Reads the three SIP log values from Settings in one run and emits them together through
 * completed().
 */
#include "voipgetlogging.h"

#include "settings.h"

namespace Interactor::Action {

void IA_VoipGetLogging::run(Settings &settings)
{
    emit completed(settings.voipLoggingDirectory(), settings.voipLoggingMask(),
                   settings.voipLoggingFilesCount());
}

} // namespace Interactor::Action
