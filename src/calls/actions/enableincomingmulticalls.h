#pragma once

#include "accessoractionbase.h"

class PhoneThread;
class Settings;

namespace Interactor::Action {

// Whether a further incoming call rings while a call exists, or is declined
// as busy. The choice is stored first, so it holds from the next start even
// when the engine has no core now.
class IA_EnableIncomingMultiCalls : public MultipleAccessorActionBase<Settings, PhoneThread>
{
    Q_OBJECT

public:
    explicit IA_EnableIncomingMultiCalls(bool enabled);

Q_SIGNALS:
    void finished();

protected:
    void execute() override;

private:
    bool m_enabled;
};

} // namespace Interactor::Action
