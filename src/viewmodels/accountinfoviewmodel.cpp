/*
 * Feeds the account page from three subscriptions queued at construction, plus a request for the
 * current account that is repeated whenever the accounts model changes. Each answer stores its
 * fields, emits their signals and sets one bit of m_loaded. Loading ends once the status,
 * number-state and account bits are all set. Bits are never cleared, so later answers only refresh
 * the values.
 */
#include "accountinfoviewmodel.h"

#include "accountsmodelchangedinformer.h"
#include "connectors/accountinfoconnector.h"
#include "customerstatusconnector.h"
#include "phonenumberstateconnector.h"
#include "requestcurrentaccount.h"

#include <QJsonValue>

namespace ViewModel {

AccountInfo::AccountInfo(QObject *parent)
    : RegistrationState(parent)
{
    using namespace Interactor::Action;
    WireFrameConnector::AccountInfo connector(this);
    // The first request goes out at once, and the informer repeats it on every change of the
    // accounts model.
    requestAccount();
    Q_EMIT inqueueAction(new IA_AccountsModelChangedInformer(this, [this] { requestAccount(); }));
    Q_EMIT inqueueAction(new IA_CustomerStatusConnector(
        this, [this](AccountController::CustomerStatus status) { onCustomerStatus(status); }));
    Q_EMIT inqueueAction(new IA_PhonenumberStateConnector(
        this, [this](AccountController::PhoneNumberState state) { onPhoneNumberState(state); }));
}

bool AccountInfo::backKeyPressed()
{
    Q_EMIT backKey();
    Q_EMIT hideMe();
    return true;
}

QString AccountInfo::creationDate() const
{
    return m_creationTime.isValid() ? m_creationTime.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

int AccountInfo::daysLeft(const QDateTime &created, const QDateTime &now)
{
    if (!created.isValid() || !now.isValid())
        return -1;
    // Deadline is the local creation date plus 20 days, counted in calendar dates so the time of
    // day is ignored. Example: created on day 1 at 23:00 and now day 15 at 00:10 gives deadline
    // day 21 and 6 days left; day 21 gives 0 and day 22 gives -1.
    const QDate deadline = created.toLocalTime().date().addDays(ContractSigningDays);
    const qint64 days = now.toLocalTime().date().daysTo(deadline);
    return days < 0 ? -1 : int(days);
}

void AccountInfo::requestAccount()
{
    auto *request = new Interactor::Action::IA_RequestCurrentAccount(false);
    connect(request, &Interactor::Action::IA_RequestCurrentAccount::currentAccount, this,
            &AccountInfo::readAccount);
    Q_EMIT inqueueAction(request);
}

void AccountInfo::readAccount(const Model::Accounts::AccountConstPtr_t &account)
{
    // A null account, or one with id -1, is ignored and the earlier values stay.
    if (!account || account->id() == -1)
        return;
    m_creationTime = account->creationTimestamp();
    Q_EMIT creationTimestampChanged();
    const QJsonObject info = account->accountInfo();
    // Missing keys give empty strings, and JSON numbers become their text, e.g. 5000 gives "5000".
    m_schemeType = info.value(QStringLiteral("scheme_type")).toVariant().toString();
    Q_EMIT schemeTypeChanged();
    m_creditLimit = info.value(QStringLiteral("credit_limit")).toVariant().toString();
    Q_EMIT creditLimitChanged();
    // Without a name the data counts as partial: creation time, scheme and limit are taken, but
    // the account bit stays unset and loading continues.
    if (account->name().isEmpty())
        return;
    m_personalAccount = account->personalAccount();
    Q_EMIT personalAccountChanged(m_personalAccount);
    m_customerType = account->customerType();
    Q_EMIT customerTypeChanged();
    setLoaded(AccountLoaded);
}

void AccountInfo::onCustomerStatus(AccountController::CustomerStatus status)
{
    if (status != m_customerStatus) {
        m_customerStatus = status;
        Q_EMIT customerStatusChanged(status);
    }
    // The status is stored and signalled either way, but only an enum value above CS_Updating
    // marks it loaded.
    if (status > AccountController::CS_Updating)
        setLoaded(StatusLoaded);
}

void AccountInfo::onPhoneNumberState(AccountController::PhoneNumberState state)
{
    if (state != m_phoneNumberState) {
        m_phoneNumberState = state;
        Q_EMIT phoneNumberStateChanged(state);
    }
    // Likewise, UnknownPhoneNumber is stored but does not end loading for the number state.
    if (state != AccountController::UnknownPhoneNumber)
        setLoaded(NumberStateLoaded);
}

void AccountInfo::setLoaded(Loaded bit)
{
    // OR-ing makes repeated answers harmless, and 1|2|4 reaches AllLoaded = 7. loadingChanged is
    // emitted on every call, even when the bit was already set.
    m_loaded |= bit;
    Q_EMIT loadingChanged();
}

} // namespace ViewModel
