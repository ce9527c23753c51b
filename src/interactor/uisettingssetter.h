/*
 * A settings action carrying a single boolean from its construction to its run.
 */
#pragma once

#include "familybases.h"

namespace Interactor::Action {

// Stores the simplified-UI switch.
class IA_UISettingsSetter : public SettingsBase
{
    Q_OBJECT

public:
    explicit IA_UISettingsSetter(bool useSimplifiedUi);

protected:
    void run(Settings &settings) override;

private:
    // Never changed after construction.
    bool m_useSimplifiedUi;
};

} // namespace Interactor::Action
