#pragma once

#include "actionbase.h"

#include <QString>

namespace Interactor::Action {

// Sets the SIP library's log up: folder, level mask (0: off) and number of
// files kept. The engine takes the values at once and they are stored for the
// next start; then the log folder is trimmed to that many of the library's
// files. completed() carries the mask asked for, not one read back.
class IA_VoipSetLogging : public InteractorBase
{
    Q_OBJECT

public:
    IA_VoipSetLogging(const QString &folder, int loggingMask, int filesCount);

Q_SIGNALS:
    void completed(int loggingMask);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    QString m_folder;
    int m_loggingMask;
    int m_filesCount;
};

} // namespace Interactor::Action
