#pragma once

#include "actionbase.h"

namespace Interactor::Action {

// The height of a phone's status bar, for pages that leave room for it; 0 on
// a desktop.
class IA_StatusBarHeight : public InteractorBase
{
    Q_OBJECT

public:
    IA_StatusBarHeight() = default;

Q_SIGNALS:
    void result(int height);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;
};

} // namespace Interactor::Action
