#pragma once

#include "actionbase.h"

#include <QString>

#include <functional>

namespace Interactor::Action {

// Would deliver the text the user picked in the system's picker. A desktop
// has no picker, so the callback is never called.
class IA_PickerConnector : public InteractorBase
{
    Q_OBJECT

public:
    using Callback = std::function<void(const QString &picked)>;

    IA_PickerConnector(const QObject *context, Callback callback);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    const Callback m_callback;
};

} // namespace Interactor::Action
