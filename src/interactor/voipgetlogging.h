#pragma once

#include "familybases.h"

#include <QString>

namespace Interactor::Action {

// The stored settings of the SIP library's log: folder (empty when logging
// was never set up), level mask and number of files kept.
class IA_VoipGetLogging : public SettingsBase
{
    Q_OBJECT

public:
    IA_VoipGetLogging() = default;

Q_SIGNALS:
    void completed(QString logDirectory, int logLevel, int filesCount);

protected:
    void run(Settings &settings) override;
};

} // namespace Interactor::Action
