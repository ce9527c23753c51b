#pragma once

#include "familybases.h"

#include <QString>

namespace Interactor::Action {

// Takes a call out of the local conference; an unknown call changes nothing.
class IA_RemoveFromConference : public PhoneThreadBase
{
    Q_OBJECT

public:
    explicit IA_RemoveFromConference(QString callId);

protected:
    void run(PhoneThread &engine) override;

private:
    QString m_callId;
};

} // namespace Interactor::Action
