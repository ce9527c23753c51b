/*
 * Backs the support page by keeping whether the current user is an administrator and the user's
 * personal account number, and by reading the current account again each time the accounts model
 * reports a change. Account reads, calls and connection checks are all queued as actions through
 * inqueueAction(). Each action's reply signal is connected before the action is queued. The
 * personal account kept here is what copyPersonalAccountToClipboard() puts on the clipboard.
 */
#include "supportviewmodel.h"

#include "accountsmodelchangedinformer.h"
#include "connectionchecker.h"
#include "connectors/supportconnector.h"
#include "makecall.h"
#include "requestcurrentaccount.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ViewModel {

Support::Support(QObject *parent)
    : RegistrationState(parent)
{
    WireFrameConnector::Support connector(this);
    // The subscription only covers later changes, so requestAccount() also runs right after it to
    // fill the page at once.
    Q_EMIT inqueueAction(
        new Interactor::Action::IA_AccountsModelChangedInformer(this, [this] { requestAccount(); }));
    requestAccount();
}

bool Support::backKeyPressed()
{
    Q_EMIT backKey();
    Q_EMIT hideMe();
    return true;
}

void Support::requestAccount()
{
    // Each read is a new action, and its reply is wired to readAccount() before it is queued.
    auto *request = new Interactor::Action::IA_RequestCurrentAccount(false);
    connect(request, &Interactor::Action::IA_RequestCurrentAccount::currentAccount, this,
            &Support::readAccount);
    Q_EMIT inqueueAction(request);
}

void Support::readAccount(const Model::Accounts::AccountConstPtr_t &account)
{
    // A null account leaves both the admin flag and the personal account as they were.
    if (!account)
        return;
    const bool admin = account->type() == Model::Accounts::Base::USER_TYPE_ADMIN;
    if (admin != m_isAdmin) {
        m_isAdmin = admin;
        Q_EMIT isAdminChanged();
    }
    // An account with an empty name keeps the previously stored personal account.
    if (!account->name().isEmpty())
        m_personalAccount = account->personalAccount();
}

void Support::supportCall(const QString &supportNumber)
{
    // The call goes to the given number with two fixed tags.
    Q_EMIT inqueueAction(new Interactor::Action::IA_MakeCall(
        supportNumber, {QStringLiteral("help_desk"), QStringLiteral("support")}));
}

void Support::copyPersonalAccountToClipboard()
{
    // The copy is skipped when no clipboard is returned.
    if (auto *clipboard = QGuiApplication::clipboard())
        clipboard->setText(m_personalAccount);
}

void Support::requestConnectionState()
{
    auto *check = new Interactor::Action::IA_ConnectionChecker;
    connect(check, &Interactor::Action::IA_ConnectionChecker::currentState, this,
            &Support::connectionRequestCallback);
    Q_EMIT inqueueAction(check);
}

void Support::trackEvent(const QVariant &data)
{
    // Events from this page are filed under "others", with the QML value converted to a list.
    Base::trackEvent(QStringLiteral("others"), data.toList());
}

} // namespace ViewModel
