/*
 * Resolves a number to the identity of its contact through the shared text lookup, emitting either
 * result() or resultNotFound().
 */
#include "contactidfinder.h"

#include "contactlookup.h"
#include "interactor.h"

namespace Interactor::Action {

IA_ContactIdFinder::IA_ContactIdFinder(const QString &number)
    : m_number(number)
{ }

void IA_ContactIdFinder::runWithInteractor(QPointer<Interactor> &interactor)
{
    const Model::Contacts::ContactConstPtr_t contact = ContactLookup::byNumberText(*interactor, m_number);
    if (ContactLookup::isContact(contact))
        emit result(contact->identity());
    else
        emit resultNotFound();
}

} // namespace Interactor::Action
