/*
 * Running the add-contact action on a desktop only logs a warning under the contact-actions
 * category, naming the calling function.
 */
#include "addcontact.h"

#include "contactactionslog.h"

namespace Interactor::Action {

IA_AddContact::IA_AddContact(QString number)
    : m_number(std::move(number))
{ }

void IA_AddContact::runWithInteractor(QPointer<Interactor> &)
{
    qCWarning(lcContactActions).noquote() << Q_FUNC_INFO << "\tNot implemented  for desktop";
}

} // namespace Interactor::Action
