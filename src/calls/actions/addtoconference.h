#pragma once

#include "familybases.h"

#include <QString>

namespace Interactor::Action {

// Adds one more call to the local conference. False when the engine has no
// such call, no conference exists yet (two calls make one: see
// IA_JoinCallsToConference) or the call is in it already.
class IA_AddToConference : public PhoneThreadBase
{
    Q_OBJECT

public:
    explicit IA_AddToConference(QString callId);

Q_SIGNALS:
    void result(bool added);

protected:
    void run(PhoneThread &engine) override;

private:
    QString m_callId;
};

} // namespace Interactor::Action
