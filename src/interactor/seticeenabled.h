#pragma once

#include "accessoractionbase.h"

class PhoneConfigurator;
class Settings;

namespace Interactor::Action {

// Switches ICE and STUN together, with the product's STUN server (also when
// switching off, so the stored server is always the product's current one);
// applied to the engine and stored for the next start.
class IA_SetIceEnabled : public MultipleAccessorActionBase<Settings, PhoneConfigurator>
{
    Q_OBJECT

public:
    explicit IA_SetIceEnabled(bool enabled);

Q_SIGNALS:
    void done();

protected:
    void execute() override;

private:
    bool m_enabled;
};

} // namespace Interactor::Action
