/*
 * Builds a number-to-full-name map for a list of numbers and hands a clone of it to the caller's
 * thread.
 */
#include "contactsinfocopyrequester.h"

#include "contactjidhash.h"
#include "contactlookup.h"
#include "interactor.h"

#include <QThread>

namespace Interactor::Action {

IA_ContactsInfoCopyRequester::IA_ContactsInfoCopyRequester(QStringList numbers, QThread *resultThread)
    : m_numbers(std::move(numbers))
    , m_resultThread(resultThread)
{ }

void IA_ContactsInfoCopyRequester::runWithInteractor(QPointer<Interactor> &interactor)
{
    ContactJidHash names;
    for (const QString &number : m_numbers) {
        const Model::Contacts::ContactConstPtr_t contact = ContactLookup::byNumberText(*interactor, number);
        if (ContactLookup::isContact(contact))
            names.add(number, contact->fullName());
    }
    // Only the clone leaves, moved to the result thread unless that is null or this one; blank or
    // unknown numbers simply get no entry.
    ContactJidHash *copy = names.createClone();
    if (m_resultThread && m_resultThread != QThread::currentThread())
        copy->moveToThread(m_resultThread);
    emit result(copy);
}

} // namespace Interactor::Action
