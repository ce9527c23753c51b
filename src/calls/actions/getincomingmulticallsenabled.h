#pragma once

#include "accessoractionbase.h"

class PhoneThread;
class Settings;

namespace Interactor::Action {

// Whether the engine lets a further incoming call ring while a call exists:
// the engine's value, which the stored choice reaches at the engine's start.
class IA_GetIncomingMultiCallsEnabled : public MultipleAccessorActionBase<Settings, PhoneThread>
{
    Q_OBJECT

Q_SIGNALS:
    void result(bool enabled);

protected:
    void execute() override;
};

} // namespace Interactor::Action
