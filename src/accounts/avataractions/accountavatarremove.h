#pragma once

#include "accountavatarchangebase.h"

namespace Interactor::Action {

// Removes the own avatar on the server, then from the current account.
//
// Outcomes, exactly one: completed() once the server removed it and the
// account asked for, still current, is stored without picture; error() when
// no account is current (nothing is sent), the server refuses, the network
// is gone, no answer comes, or another account became current meanwhile (the
// server's removal reaches that first account at its next synchronisation).
class IA_AccountAvatarRemove : public AccountAvatarChangeBase
{
    Q_OBJECT

public:
    IA_AccountAvatarRemove() = default;

Q_SIGNALS:
    void error();
    void completed();

private:
    void start() override;
    void fail();
};

} // namespace Interactor::Action
