/*
 * Runs the top-up screen. At construction it queues reads of the personal account, the debt and
 * the payment history, and keeps the answers in members the page binds to. Both payment buttons
 * first queue a contract check, guarded by the busy flag. The card path then asks for a signed
 * gateway link and pushes the card page. The wallet path also asks for the current account and
 * ends with platformPayUnavailable. Every request is created here, wired to lambdas with this as
 * context, and handed over through inqueueAction, so its answers arrive later as signals.
 */
#include "paymentsviewmodel.h"

#include "accountcheckcontractsigned.h"
#include "connectionerrors.h"
#include "connectors/paymentsconnector.h"
#include "financialdebtrequester.h"
#include "getpaymenthistory.h"
#include "getpaymentlink.h"
#include "money.h"
#include "paymenthistorymodel.h"
#include "productapplicationsettings.h"
#include "requestcurrentaccount.h"
#include "viewmodelslog.h"
#include "walletpayment.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace ViewModel {

using namespace Interactor::Action;

// The smallest payment is 1 in developer mode and 100 otherwise; the setting is read once here, so
// a later change applies only to screens built afterwards.
Payments::Payments(QObject *parent)
    : Base(parent)
    , m_minimalAmount(ProductApplicationSettings::instance()
                              ->pValueP(ProductApplicationSettings::DeveloperMode, false)
                              .toBool()
                          ? 1
                          : 100)
    , m_walletPayment(new Platform::Payment(this))
    , m_history(QSharedPointer<PaymentHistoryModel>::create())
{
    // The wallet may report itself unavailable at any time; busy is cleared so the payment buttons
    // respond again.
    connect(m_walletPayment, &Platform::Payment::paymentMethodUnavailable, this, [this] {
        setBusy(false);
        Q_EMIT platformPayUnavailable();
    });
    WireFrameConnector::Payments connector(this);

    // An account without a name leaves the personal account as it was, which is empty at first.
    auto *request = new IA_RequestCurrentAccount(false);
    connect(request, &IA_RequestCurrentAccount::currentAccount, this,
            [this](const Model::Accounts::AccountConstPtr_t &account) {
                if (!account || account->name().isEmpty())
                    return;
                m_personalAccount = account->personalAccount();
                Q_EMIT personalAccountChanged(m_personalAccount);
            });
    Q_EMIT inqueueAction(request);
    // The debt and the history are asked for once, when the screen is built; nothing in this class
    // asks for them again.
    requestDebt();
    requestPaymentHistory();
}

Payments::~Payments() = default;

bool Payments::backKeyPressed()
{
    // Both events go out, aborted before closed, before the page is told to go back and hide.
    sendSimpleEvent(SimpleEventData::PaymentAborted);
    sendSimpleEvent(SimpleEventData::PaymentClosed);
    Q_EMIT backKey();
    Q_EMIT hideMe();
    return true;
}

QString Payments::currency() const
{
    // Every payment of this screen is in roubles, whatever the account's
    // currency.
    return Money::currencyToString(Money::RUB);
}

QAbstractItemModel *Payments::paymentHistoryModel() const
{
    return m_history.data();
}

int Payments::correctAmount(int amount)
{
    // Clamps into the allowed range: with the usual minimum of 100, 50 becomes 100, 20000 becomes
    // 15000 and 500 stays 500.
    if (amount < m_minimalAmount)
        return m_minimalAmount;
    return std::min(amount, MaximalAmount);
}

bool Payments::amountIsValid(int amount) const
{
    // Both limits are inclusive, so 100 and 15000 pass with the usual minimum.
    return amount >= m_minimalAmount && amount <= MaximalAmount;
}

void Payments::requestDebt()
{
    auto *request = new IA_FinancialDebtRequester;
    connect(request, &IA_FinancialDebtRequester::debtRequested, this,
            [this](float debt, const QString &) { debtReceived(debt); });
    Q_EMIT inqueueAction(request);
}

void Payments::debtReceived(float debt)
{
    // A repeat of the last debt changes nothing and emits no signal.
    if (debt == m_lastDebt)
        return;
    m_lastDebt = debt;
    // Whole roubles that settle the debt, within what one payment may be.
    const double due = std::ceil(double(debt));
    // Example: a debt of 123.40 rounds up to 124 and is shown as is; 0.30 rounds to 1 and is
    // raised to the minimum; a negative debt also gives the minimum; 20000.5 is capped at 15000.
    m_needPayment = due < m_minimalAmount ? m_minimalAmount : due > MaximalAmount ? MaximalAmount : int(due);
    Q_EMIT needPaymentChanged();
}

void Payments::requestPaymentHistory()
{
    // The flag is raised before the request, so the page shows progress until an answer or an
    // error lowers it.
    setHistoryLoading(true);
    auto *request = new IA_GetPaymentHistory;
    connect(request, &IA_GetPaymentHistory::paymentHistoryReceived, this,
            [this](const JsonRpcApi::PaymentList &payments) {
                m_history->setPaymentList(payments);
                setHistoryLoading(false);
            });
    connect(request, &IA_GetPaymentHistory::error, this, [this] {
        // Any history error is reported as no network.
        setHistoryLoading(false);
        Q_EMIT noNetworkErr();
    });
    Q_EMIT inqueueAction(request);
}

void Payments::checkFailed(int error)
{
    // Busy is cleared whatever the error, so the buttons unlock; only NoNetworkError has its own
    // signal, and every other code counts as a connection error.
    setBusy(false);
    if (error == ConnectionErrors::NoNetworkError)
        Q_EMIT noNetworkErr();
    else
        Q_EMIT connectionErr();
}

void Payments::showPaymentsCardClicked(int amount)
{
    // One payment start at a time: a second click waits for the first check.
    if (m_busy)
        return;
    setBusy(true);
    auto *check = new IA_AccountCheckContractSigned;
    connect(check, &IA_AccountCheckContractSigned::checked, this, [this, amount](bool isSigned) {
        // Busy drops as soon as the check answers, before the link request is queued. The checks
        // run in order, so an unsigned contract is reported even when the amount is also out of
        // range.
        setBusy(false);
        if (!isSigned)
            Q_EMIT signedErr();
        else if (!amountIsValid(amount))
            Q_EMIT validationErr();
        else
            makeCardPayment(amount);
    });
    connect(check, &IA_AccountCheckContractSigned::error, this,
            [this](ConnectionErrors::Type error) { checkFailed(error); });
    Q_EMIT inqueueAction(check);
}

void Payments::makeCardPayment(int amount)
{
    // The merchants file comes from the settings, with the action's own default when none is set.
    const QString merchants = ProductApplicationSettings::instance()
                                  ->pValueS(ProductApplicationSettings::payOnlineMerchantsFile,
                                            IA_GetPaymentLink::MerchantsFile)
                                  .toString();
    auto *request = new IA_GetPaymentLink(amount, merchants);
    // The gateway's page opens inside the window, where the card page sees
    // the gateway hand the payment back; once only, however often the user
    // clicks meanwhile. The signed link never reaches the log.
    connect(request, &IA_GetPaymentLink::paymentLink, this, [this](const QString &link) {
        Q_EMIT pushPageToStackOnce(QStringLiteral("qrc:/qml/views/PaymentsCardView.qml"),
                                   QVariantMap {{QStringLiteral("webUrl"), link}},
                                   QStringLiteral("paymentsCardPage"));
    });
    Q_EMIT inqueueAction(request);
}

void Payments::showPlatformPayClicked(int amount)
{
    if (m_busy)
        return;
    setBusy(true);
    auto *check = new IA_AccountCheckContractSigned;
    connect(check, &IA_AccountCheckContractSigned::checked, this, [this, amount](bool isSigned) {
        // Unlike the card path, busy stays raised past a successful check. It is lowered only by
        // the account answer, an empty answer or makePlatformPayment.
        if (!isSigned) {
            setBusy(false);
            Q_EMIT signedErr();
            return;
        }
        if (!amountIsValid(amount)) {
            setBusy(false);
            Q_EMIT validationErr();
            return;
        }
        auto *request = new IA_RequestCurrentAccount(false);
        connect(request, &IA_RequestCurrentAccount::currentAccount, this,
                [this, amount](const Model::Accounts::AccountConstPtr_t &account) {
                    // An account without a name or a login cannot pay; busy is lowered and nothing
                    // is shown.
                    if (!account || account->name().isEmpty() || account->login().isEmpty()) {
                        setBusy(false);
                        return;
                    }
                    makePlatformPayment(amount, account);
                });
        connect(request, &IA_RequestCurrentAccount::empty, this, [this] { setBusy(false); });
        Q_EMIT inqueueAction(request);
    });
    connect(check, &IA_AccountCheckContractSigned::error, this,
            [this](ConnectionErrors::Type error) { checkFailed(error); });
    Q_EMIT inqueueAction(check);
}

void Payments::makePlatformPayment(int amount, QSharedPointer<const Model::Accounts::Base> account)
{
    Q_UNUSED(amount)
    Q_UNUSED(account)
    // This desktop has no wallet: say so rather than wait for one forever.
    setBusy(false);
    Q_EMIT platformPayUnavailable();
}

void Payments::tabClicked(int currentIndex)
{
    m_selectedTab = currentIndex;
    // Only the tab with index 1 checks the contract, and only one such check runs at a time; any
    // other index just records the selection.
    if (currentIndex != 1 || m_tabCheckInFlight)
        return;
    m_tabCheckInFlight = true;
    auto *check = new IA_AccountCheckContractSigned;
    connect(check, &IA_AccountCheckContractSigned::checked, this, [this](bool isSigned) {
        m_tabCheckInFlight = false;
        // The tab recorded when the answer comes decides: if the user has left tab 1 meanwhile, no
        // error is shown.
        if (!isSigned && m_selectedTab == 1)
            Q_EMIT signedErr();
    });
    // A failed check stays silent; it only lets the next click on tab 1 check again.
    connect(check, &IA_AccountCheckContractSigned::error, this, [this] { m_tabCheckInFlight = false; });
    Q_EMIT inqueueAction(check);
}

void Payments::cardPaySuccess()
{
    qCDebug(lcViewModels) << Q_FUNC_INFO;
    Q_EMIT paySuccess();
}

void Payments::setBusy(bool busy)
{
    // Emits only on a real change.
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged(busy);
}

void Payments::setHistoryLoading(bool historyLoading)
{
    // Emits only on a real change.
    if (m_historyLoading == historyLoading)
        return;
    m_historyLoading = historyLoading;
    Q_EMIT historyLoadingChanged(historyLoading);
}

} // namespace ViewModel
