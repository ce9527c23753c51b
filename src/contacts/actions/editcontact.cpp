/*
 * Running the edit-contact action on a desktop only logs a warning under the contact-actions
 * category, naming the calling function.
 */
#include "editcontact.h"

#include "contactactionslog.h"

namespace Interactor::Action {

IA_EditContact::IA_EditContact(const Model::Contacts::Identity &identity)
    : m_identity(identity)
{ }

void IA_EditContact::runWithInteractor(QPointer<Interactor> &)
{
    qCWarning(lcContactActions).noquote() << Q_FUNC_INFO << "\tNot implemented  for desktop";
}

} // namespace Interactor::Action
