#pragma once

#include "familybases.h"

namespace Interactor::Action {

// Stores whether the profile help is still to be shown; the profile screen
// queues it with false once the user has seen it. Reports done() once the
// value is stored.
class IA_ProfileViewNeedToShowSetter : public SettingsBase
{
    Q_OBJECT

public:
    explicit IA_ProfileViewNeedToShowSetter(bool needToShow);

Q_SIGNALS:
    void done();

protected:
    void run(Settings &settings) override;

private:
    bool m_needToShow;
};

} // namespace Interactor::Action
