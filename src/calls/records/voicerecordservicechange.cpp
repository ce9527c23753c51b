/*
 * Answers every run with the same delayed error, using a single-shot timer whose context is the
 * action.
 */
#include "voicerecordservicechange.h"

#include <QTimer>

namespace Interactor::Action {

const QString VoiceRecordServiceChange::kUnavailableMessage = QStringLiteral("Service unvailable");

VoiceRecordServiceChange::VoiceRecordServiceChange()
{
    setAutoDelete(false);
}

void VoiceRecordServiceChange::run(JsonRpcApi::v2::JsonRpcApi &)
{
    // With this as context, an action deleted before the delay ends emits nothing.
    QTimer::singleShot(kAnswerDelayMs, Qt::PreciseTimer, this, [this] {
        emit error(ConnectionErrors::UnknownError, kUnavailableMessage);
        deleteLater();
    });
}

} // namespace Interactor::Action
