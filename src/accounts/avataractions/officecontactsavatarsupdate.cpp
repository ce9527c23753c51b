/*
 * Action that, when run with the interactor, hands the stored contact identity and the immediate
 * flag to the interactor's workplace avatar refresh.
 */
#include "officecontactsavatarsupdate.h"

#include "interactor.h"

namespace Interactor::Action {

IA_OfficeContactsAvatarsUpdate::IA_OfficeContactsAvatarsUpdate(const Model::Contacts::Identity &identity,
                                                               bool immediate)
    : m_identity(identity)
    , m_immediate(immediate)
{ }

void IA_OfficeContactsAvatarsUpdate::runWithInteractor(QPointer<Interactor> &interactor)
{
    interactor->updateWorkplaceContactAvatar(m_identity, m_immediate);
}

} // namespace Interactor::Action
