#pragma once

#include "familybases.h"

namespace Interactor::Action {

// Keeps the filesCount newest of the SIP library's log files ("voip_*" and
// "ortp_*" together) in the program's log folder and deletes the others;
// 0 or less deletes them all. A file that cannot be deleted is logged and
// the rest go on.
void voipLogsCleanUp(int filesCount);

// Trims the SIP library's log files to the stored number to keep.
class IA_VoipLogsCleanUp : public SettingsBase
{
    Q_OBJECT

public:
    IA_VoipLogsCleanUp() = default;

protected:
    void run(Settings &settings) override;
};

} // namespace Interactor::Action
