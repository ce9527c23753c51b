#pragma once

#include "actionbase.h"

#include <QPointer>

#include <functional>

namespace Interactor::Action {

// A phone's proximity sensor, which darkens the screen at the ear. A desktop
// has none: the callback is kept and never called.
class IA_IosProximitySensorConnector : public InteractorBase
{
    Q_OBJECT

public:
    using Callback = std::function<void(bool)>;

    IA_IosProximitySensorConnector(const QObject *context, Callback callback);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    QPointer<const QObject> m_context;
    Callback m_callback;
};

} // namespace Interactor::Action
