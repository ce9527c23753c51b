/*
 * Answers whether a contact exists for an identity: the facade resolves the identity, and exactly
 * one of presented(), carrying the found contact's identity, or notPresented() is emitted.
 */
#include "contactbyidpresentedchecker.h"

#include "contactlookup.h"
#include "interactor.h"

namespace Interactor::Action {

IA_ContactByIdPresentedChecker::IA_ContactByIdPresentedChecker(const Model::Contacts::Identity &identity)
    : m_identity(identity)
{ }

void IA_ContactByIdPresentedChecker::runWithInteractor(QPointer<Interactor> &interactor)
{
    const Model::Contacts::ContactConstPtr_t contact = interactor->contactByIdentity(m_identity);
    if (ContactLookup::isContact(contact))
        emit presented(contact->identity());
    else
        emit notPresented();
}

} // namespace Interactor::Action
