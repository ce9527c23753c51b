#pragma once

#include "accessoractionbase.h"

#include <tuple>

class Settings;

namespace Interactor::Action {

// Stores the call and the dialer sound switches, in that order; each store
// signals only a changed value.
class IA_SoundSettingsSetter : public MultipleAccessorActionBase<Settings>
{
    Q_OBJECT

public:
    // Element 0 the call sound, element 1 the dialer sound.
    explicit IA_SoundSettingsSetter(std::tuple<bool, bool> &&sounds);

protected:
    void execute() override;

private:
    std::tuple<bool, bool> m_sounds;
};

} // namespace Interactor::Action
