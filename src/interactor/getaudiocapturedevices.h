#pragma once

#include "actionbase.h"

#include <QStringList>

namespace Interactor::Action {

// The engine's capture (microphone) devices, the list read afresh from the system.
class IA_GetAudioCaptureDevices : public InteractorBase
{
    Q_OBJECT

public:
    IA_GetAudioCaptureDevices() = default;

Q_SIGNALS:
    void resultDevices(QStringList devices);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;
};

} // namespace Interactor::Action
