#pragma once

#include "familybases.h"

#include <QString>

namespace Interactor::Action {

// Makes a local conference of two calls. False when either call is unknown
// or already in a conference.
class IA_JoinCallsToConference : public PhoneThreadBase
{
    Q_OBJECT

public:
    IA_JoinCallsToConference(QString callId, QString otherCallId);

Q_SIGNALS:
    void result(bool added);

protected:
    void run(PhoneThread &engine) override;

private:
    QString m_callId;
    QString m_otherCallId;
};

} // namespace Interactor::Action
