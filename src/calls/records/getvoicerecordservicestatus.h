#pragma once

#include "connectionerrors.h"
#include "familybases.h"

#include <QDateTime>

namespace Interactor::Action {

// The state of the customer's call-recording service. Exactly one outcome:
// serviceStatus(), or error(); then the action deletes itself.
// deleteTimestamp is when a planned switch-off takes effect (local time),
// invalid when none is planned.
class IA_GetVoiceRecordServiceStatus : public SoftPhoneApiBase
{
    Q_OBJECT

public:
    IA_GetVoiceRecordServiceStatus();

Q_SIGNALS:
    void serviceStatus(bool isActive, bool isBlocked, QDateTime deleteTimestamp);
    void error(ConnectionErrors::Type error);

protected:
    void run(JsonRpcApi::v2::JsonRpcApi &api) override;
};

} // namespace Interactor::Action
