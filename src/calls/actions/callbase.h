#pragma once

#include "actionbase.h"

#include <QString>

namespace Interactor::Action {

// The actions that address one call carry the engine's id of that call, as
// the call's description gives it (the voice line's "voice_line_call_id").
class IA_CallBase : public InteractorBase
{
    Q_OBJECT

public:
    explicit IA_CallBase(QString callId);

    QString callId() const { return m_callId; }

private:
    QString m_callId;
};

} // namespace Interactor::Action
