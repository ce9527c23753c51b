/*
 * Turns the contact card's actions into queued interactor actions or signals. The constructor asks
 * once for the current account to set isAdmin. Calls pass through an own-number guard. Workplace
 * removal checks the identity, then queues a clean-up whose outcomes map onto this view model's
 * signals.
 */
#include "contactprofileviewmodel.h"

#include "addcontact.h"
#include "cleanworkplace.h"
#include "connectors/contactprofileconnector.h"
#include "contacttypes.h"
#include "editcontact.h"
#include "officecontactsavatarsupdate.h"
#include "owncallguard.h"
#include "requestcurrentaccount.h"
#include "workplaceremoval.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ViewModel {

ContactProfile::ContactProfile(QObject *parent)
    : Base(parent)
{
    WireFrameConnector::ContactProfile connector(this);
    // The account is requested once per card. isAdmin stays false until it arrives, and a null
    // account counts as not an administrator.
    auto *request = new Interactor::Action::IA_RequestCurrentAccount(false);
    connect(request, &Interactor::Action::IA_RequestCurrentAccount::currentAccount, this,
            [this](const Model::Accounts::AccountConstPtr_t &account) {
                const bool isAdmin = account && account->type() == Model::Accounts::Base::USER_TYPE_ADMIN;
                if (m_isAdmin == isAdmin)
                    return;
                m_isAdmin = isAdmin;
                Q_EMIT isAdminChanged();
            });
    Q_EMIT inqueueAction(request);
}

void ContactProfile::setWaiting(bool waiting)
{
    if (m_waiting == waiting)
        return;
    m_waiting = waiting;
    Q_EMIT waitingChanged(m_waiting);
}

bool ContactProfile::backKeyPressed()
{
    Q_EMIT hideMe();
    return true;
}

void ContactProfile::callToNumber(const QString &number, const QString &fromScreen)
{
    if (number.isEmpty())
        return;
    // An empty number returns early. OwnCallGuard gets the source tags and two callbacks: one
    // reports an attempt to call the user's own number, and the other passes the DTMF digits out
    // as setDtmfs.
    OwnCallGuard::call(
        this, number, {QStringLiteral("contact_profile_button"), fromScreen},
        [this] { Q_EMIT error(tr("You are trying to call yourself. This operation can not be performed.")); },
        [this](const QString &dtmf) { Q_EMIT setDtmfs(dtmf); });
}

void ContactProfile::copyToClipboard(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text, QClipboard::Clipboard);
}

void ContactProfile::addContact(const QString &withNumber)
{
    Q_EMIT inqueueAction(new Interactor::Action::IA_AddContact(withNumber));
}

void ContactProfile::editContact(const Model::Contacts::Identity &inIdentity)
{
    Q_EMIT inqueueAction(new Interactor::Action::IA_EditContact(inIdentity));
}

void ContactProfile::updateOfficeContactAvatar(const Model::Contacts::Identity &identity)
{
    Q_EMIT inqueueAction(new Interactor::Action::IA_OfficeContactsAvatarsUpdate(identity, true));
}

void ContactProfile::removeContact(const Model::Contacts::Identity &inIdentity)
{
    // Only workplace contacts can be removed; every other kind is ignored without a message.
    if (inIdentity.first != quint8(Model::Contacts::Kinds::Workplace))
        return;
    // An identity without a valid workplace id reports the same text the failed server call uses.
    const std::optional<qint64> id = WorkplaceRemoval::workplaceId(inIdentity);
    if (!id) {
        Q_EMIT error(WorkplaceRemoval::invalidIdText());
        return;
    }
    using Interactor::Action::IA_CleanWorkplace;
    auto *action = new IA_CleanWorkplace(*id);
    // Success emits hideMe, which closes the card; the error signal's own payload is dropped in
    // favour of the invalid-id text.
    connect(action, &IA_CleanWorkplace::success, this, &ContactProfile::hideMe);
    connect(action, &IA_CleanWorkplace::connectionError, this, &ContactProfile::connectionError);
    connect(action, &IA_CleanWorkplace::invalidOperation, this, &ContactProfile::invalidOperation);
    connect(action, &IA_CleanWorkplace::error, this,
            [this] { Q_EMIT error(WorkplaceRemoval::invalidIdText()); });
    Q_EMIT inqueueAction(action);
}

void ContactProfile::requestContactUpdate(const Model::Contacts::Identity &) { }

} // namespace ViewModel
