/*
 * Looks up one contact, by identity or by number as chosen by the constructor used, and hands a
 * clone of it to the caller's thread.
 */
#include "contactcopyrequester.h"

#include "contactlookup.h"
#include "interactor.h"

namespace Interactor::Action {

IA_ContactCopyRequester::IA_ContactCopyRequester(const Model::Contacts::Identity &identity,
                                                 QThread *resultThread)
    : m_byIdentity(true)
    , m_identity(identity)
    , m_resultThread(resultThread)
{ }

IA_ContactCopyRequester::IA_ContactCopyRequester(const QString &number, QThread *resultThread)
    : m_byIdentity(false)
    , m_number(number)
    , m_resultThread(resultThread)
{ }

void IA_ContactCopyRequester::runWithInteractor(QPointer<Interactor> &interactor)
{
    // m_byIdentity picks the lookup; the key the other constructor would set stays default-built
    // and is not read.
    const Model::Contacts::ContactConstPtr_t contact = m_byIdentity
        ? interactor->contactByIdentity(m_identity)
        : ContactLookup::byNumberText(*interactor, m_number);
    // Null records and placeholders both end in error(), so the receiver gets exactly one of the
    // two signals.
    if (!ContactLookup::isContact(contact)) {
        emit error();
        return;
    }
    emit result(ContactLookup::copyFor(*contact, m_resultThread));
}

} // namespace Interactor::Action
