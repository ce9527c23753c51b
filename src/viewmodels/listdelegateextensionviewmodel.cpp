/*
 * Dials from the rows of a contact list. callToNumber asks for the current account with a queued
 * request; on its answer, callUnlessOwn either refuses the user's own number or dials through
 * OwnCallGuard. callByIdentity first requests a copy of the contact and feeds its first stored
 * number back into callToNumber. The own-number test compares the login and extension literally
 * and the client number by its subscriber digits.
 */
#include "listdelegateextensionviewmodel.h"

#include "connectors/listdelegateextensionconnector.h"
#include "contactbase.h"
#include "contactcopyrequester.h"
#include "makecall.h"
#include "owncallguard.h"
#include "phonenumber.h"
#include "phonenumberformatterregexp.h"
#include "requestcurrentaccount.h"

#include <QThread>

namespace ViewModel {

namespace {

// How the own-number check compares numbers: the subscriber digits where the
// number has them, so "+7 495 ..." and "8 495 ..." agree; else the text itself.
QString comparisonForm(const PhoneNumberFormatterRegexp &parsed)
{
    return parsed.subscriberNumber.isEmpty() ? parsed.sourceText : parsed.subscriberNumber;
}

} // namespace

ListDelegateExtension::ListDelegateExtension(QObject *parent)
    : Base(parent)
{
    WireFrameConnector::ListDelegateExtension connector(this);
}

bool ListDelegateExtension::isOwnNumber(const QString &number, const Model::Accounts::Base &account)
{
    // An empty number never counts as own, even against an account whose fields are empty.
    if (number.isEmpty())
        return false;
    // Empty login or extension fields are skipped, so they cannot match anything.
    if ((!account.sipLogin().isEmpty() && number == account.sipLogin())
        || (!account.extensionNumber().isEmpty() && number == account.extensionNumber()))
        return true;
    const QString clientSubscriber = PhoneNumberFormatterRegexp(account.clientNumber()).subscriberNumber;
    // Example: when the client number and the dialed number parse to the same subscriber digits,
    // the number counts as own; a number that parses to none is compared by its raw text.
    return !clientSubscriber.isEmpty()
        && clientSubscriber == comparisonForm(PhoneNumberFormatterRegexp(number));
}

void ListDelegateExtension::callToNumber(const QString &number, const QVariant &details)
{
    auto *request = new Interactor::Action::IA_RequestCurrentAccount(false);
    // The number travels with its own request: a second tap before this
    // answer arrives dials its own number, not this one twice.
    const QStringList tags = details.toStringList();
    connect(request, &Interactor::Action::IA_RequestCurrentAccount::currentAccount, this,
            [this, number, tags](const Model::Accounts::AccountConstPtr_t &account) {
                callUnlessOwn(number, tags, account);
            });
    Q_EMIT inqueueAction(request);
}

void ListDelegateExtension::callByIdentity(const Model::Contacts::Identity &contactIdentity,
                                           const QVariant &details)
{
    // Passes this view model's thread to the copy request along with the identity.
    auto *request = new Interactor::Action::IA_ContactCopyRequester(contactIdentity, thread());
    connect(request, &Interactor::Action::IA_ContactCopyRequester::result, this,
            [this, details](QObject *contact) {
                if (!contact)
                    return;
                // The receiver owns the copy. Deletion is deferred, so the record stays readable
                // for the rest of this handler.
                contact->deleteLater();
                const auto *record = qobject_cast<const Model::Contacts::Base *>(contact);
                // A missing record, a record with no numbers or a null first number ends here
                // silently.
                if (!record || record->numbersContainer().isEmpty()
                    || !record->numbersContainer().constFirst())
                    return;
                // With its digits to send after connecting, as stored.
                callToNumber(record->numbersContainer().constFirst()->phoneWithDtmf(), details);
            });
    Q_EMIT inqueueAction(request);
}

void ListDelegateExtension::callUnlessOwn(const QString &number, const QStringList &tags,
                                          const Model::Accounts::AccountConstPtr_t &account)
{
    // A missing account or an empty number drops the call without any message.
    if (!account || number.isEmpty())
        return;
    if (isOwnNumber(number, *account)) {
        Q_EMIT activationError(
            tr("Attention"), tr("You are trying to call yourself. This operation can not be performed."), 1);
        return;
    }
    OwnCallGuard::dial(this, number, tags, [this](const QString &tail) { Q_EMIT setDtmfs(tail); });
}

} // namespace ViewModel
