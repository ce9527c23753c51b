#pragma once

#include "actionbase.h"
#include "contactidentity.h"

namespace Interactor::Action {

// Asks for a colleague's workplace avatar to be refreshed: at once when
// immediate (the contact's own screen), otherwise gathered with the others
// shown within a second.
class IA_OfficeContactsAvatarsUpdate : public InteractorBase
{
    Q_OBJECT

public:
    IA_OfficeContactsAvatarsUpdate(const Model::Contacts::Identity &identity, bool immediate);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;

private:
    const Model::Contacts::Identity m_identity;
    const bool m_immediate;
};

} // namespace Interactor::Action
