#pragma once

#include "familybases.h"

#include <QString>

namespace Interactor::Action {

// The seconds a call has been running as the engine counts them; 0 for a
// call the engine does not know or that is not running.
class IA_CallDurationGetter : public PhoneThreadBase
{
    Q_OBJECT

public:
    explicit IA_CallDurationGetter(QString callId);

Q_SIGNALS:
    void result(int durationSeconds);

protected:
    void run(PhoneThread &engine) override;

private:
    QString m_callId;
};

} // namespace Interactor::Action
