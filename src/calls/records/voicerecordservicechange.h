#pragma once

#include "connectionerrors.h"
#include "familybases.h"

#include <QString>

namespace Interactor::Action {

// A change of the call-recording service. This client cannot order the
// service: the operator offers it on the web portal only. Every change
// answers error(UnknownError, "Service unvailable") a moment after it runs
// (the screens know this text and send the user to the portal) and never
// success(); then the action deletes itself.
class VoiceRecordServiceChange : public SoftPhoneApiBase
{
    Q_OBJECT

public:
    static constexpr int kAnswerDelayMs = 777;
    static const QString kUnavailableMessage;

    VoiceRecordServiceChange();

Q_SIGNALS:
    void success();
    void error(ConnectionErrors::Type error, QString message);

protected:
    void run(JsonRpcApi::v2::JsonRpcApi &api) override;
};

class IA_AddVoiceRecordService : public VoiceRecordServiceChange
{
    Q_OBJECT
};

class IA_DeleteVoiceRecordService : public VoiceRecordServiceChange
{
    Q_OBJECT
};

class IA_RestoreVoiceRecordService : public VoiceRecordServiceChange
{
    Q_OBJECT
};

} // namespace Interactor::Action
