#pragma once

#include "actionbase.h"

namespace Interactor::Action {

// The loudspeaker of a phone. Without a state it only reports; with one it
// asks for it and then reports what the facade has. A desktop has no such
// switch, so the report is always false.
class IA_Speaker : public InteractorBase
{
    Q_OBJECT

public:
    IA_Speaker();
    explicit IA_Speaker(bool enabled);

Q_SIGNALS:
    void result(bool enabled);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    bool m_stateGiven = false;
    bool m_enabled = false;
};

} // namespace Interactor::Action
