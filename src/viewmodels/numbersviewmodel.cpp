/*
 * Keeps the company's purchased numbers in one model and offers three case-sensitive filtered
 * views of it, by number type. On construction it asks for the current account, decides from the
 * customer type whether mobile numbers are shown, and then loads the list. It also follows the
 * customer status and flags a blocked customer. Deleting or restoring a number goes to the server,
 * marks the row locally, and then reloads the whole list. Busy, reloading and load-failed flags
 * report progress, and each emits only on a real change.
 */
#include "numbersviewmodel.h"

#include "accountbase.h"
#include "accountcontroller.h"
#include "connectors/numbersconnector.h"
#include "customerstatusconnector.h"
#include "deleteadditionalnumberfromcustomer.h"
#include "getcustomernumberlist.h"
#include "purchasednumbersmodel.h"
#include "requestcurrentaccount.h"
#include "restoreadditionalnumberoncustomer.h"

#include <QDateTime>
#include <QSortFilterProxyModel>

namespace ViewModel {

namespace {
// One page buys all three kinds: its "type" property is 0 for landline, 1 for toll-free and 2 for
// mobile.
const QString kBuyNumberPage = QStringLiteral("qrc:/qml/views/BuyNumberView.qml");
}

Numbers::Numbers(QObject *parent)
    : Base(parent)
    , m_numbers(new PurchasedNumbersModel(this))
    , m_landline(numbersOfType(QStringLiteral("DID")))
    , m_mobile(numbersOfType(QStringLiteral("DEF")))
    , m_tollFree(numbersOfType(QStringLiteral("Free")))
{
    WireFrameConnector::Numbers connector(this);
    // The page writes deletion dates in the user's language.
    initLocaleGetter();

    using namespace Interactor::Action;
    auto *request = new IA_RequestCurrentAccount(false);
    connect(request, &IA_RequestCurrentAccount::currentAccount, this,
            [this](const Model::Accounts::AccountConstPtr_t &account) {
                if (!account)
                    return;
                // Only juridical-credit customers see the mobile list; every other customer type
                // hides it.
                setShowMobileNumbers(account->customerType()
                                     == Model::Accounts::Base::CUSTOMER_JURIDICAL_CREDIT);
                // Loading waits for the account answer, so without an account nothing is loaded
                // and the lists stay empty.
                loadNumbers();
            });
    Q_EMIT inqueueAction(request);

    Q_EMIT inqueueAction(
        new IA_CustomerStatusConnector(this, [this](AccountController::CustomerStatus status) {
            // Both blocked states count as blocked; every other status clears the flag.
            setCustomerBlocked(status == AccountController::CS_Blocked
                               || status == AccountController::CS_FinBlocked);
        }));
}

QSortFilterProxyModel *Numbers::numbersOfType(const QString &type)
{
    // A row passes when its type contains the text, in the same letter case.
    auto *proxy = new QSortFilterProxyModel(this);
    proxy->setSourceModel(m_numbers);
    proxy->setFilterRole(PurchasedNumbersModel::DefinedNumberTypeRole);
    proxy->setFilterCaseSensitivity(Qt::CaseSensitive);
    // A fixed string matches anywhere in the type, so a type whose text contains another's would
    // show in both lists.
    proxy->setFilterFixedString(type);
    return proxy;
}

bool Numbers::backKeyPressed()
{
    // backKey is emitted before hideMe, and the method always returns true.
    Q_EMIT backKey();
    Q_EMIT hideMe();
    return true;
}

QAbstractItemModel *Numbers::allNumbersModel() const
{
    return m_numbers;
}

QAbstractItemModel *Numbers::landlineModel() const
{
    return m_landline;
}

QAbstractItemModel *Numbers::mobileModel() const
{
    return m_mobile;
}

QAbstractItemModel *Numbers::tollFreeModel() const
{
    return m_tollFree;
}

void Numbers::loadNumbers()
{
    // Reloading marks the list refresh and busy marks the page; either outcome clears both.
    setReloading(true);
    setBusy(true);
    using Interactor::Action::IA_GetCustomerNumberList;
    auto *request = new IA_GetCustomerNumberList(true);
    connect(request, &IA_GetCustomerNumberList::success, this, &Numbers::listReceived);
    connect(request, &IA_GetCustomerNumberList::error, this, &Numbers::listFailed);
    Q_EMIT inqueueAction(request);
}

void Numbers::listReceived(const QJsonArray &numbers)
{
    // The model is replaced and any earlier failure is cleared before the signals go out, so
    // handlers already see loadFailed as false.
    m_numbers->setPurchasedNumbers(numbers);
    setLoadFailed(false);
    // The model objects stay the same; this signal only makes the four model properties re-read.
    Q_EMIT modelChanged();
    Q_EMIT numbersReloaded();
    setReloading(false);
    setBusy(false);
}

void Numbers::listFailed()
{
    // The numbers the page shows are still the company's: keep them, and
    // let the page tell that they could not be brought up to date.
    setLoadFailed(true);
    // numbersReloaded fires on failure as well, so a page waiting for it is released on both
    // outcomes.
    Q_EMIT numbersReloaded();
    setReloading(false);
    setBusy(false);
}

void Numbers::deleteNumber(const QString &number)
{
    // Busy is cleared on every exit: no account, an empty answer, the own number, server success
    // or server error.
    setBusy(true);
    using namespace Interactor::Action;
    auto *request = new IA_RequestCurrentAccount(false);
    connect(
        request, &IA_RequestCurrentAccount::currentAccount, this,
        [this, number](const Model::Accounts::AccountConstPtr_t &account) {
            if (!account) {
                setBusy(false);
                return;
            }
            // The number the account calls from cannot go: refused here,
            // before the server is asked.
            if (number == account->clientNumber()) {
                setBusy(false);
                Q_EMIT deletingDefinedNumber();
                return;
            }
            auto *removal = new IA_DeleteAdditionalNumberFromCustomer(number);
            connect(removal, &IA_DeleteAdditionalNumberFromCustomer::finished, this, [this, number] {
                // The row is marked at once with the due date computed from the current time, and
                // the list is then reloaded from the server.
                m_numbers->setDeletionDateForNumber(number, deletionTimeAfter(QDateTime::currentDateTime()));
                setBusy(false);
                // loadNumbers sets busy again, so the page stays busy until the reload ends.
                loadNumbers();
            });
            // On failure no row is marked and no reload happens.
            connect(removal, &IA_DeleteAdditionalNumberFromCustomer::error, this, [this] { setBusy(false); });
            Q_EMIT inqueueAction(removal);
        });
    // Without a signed-in account nothing can be deleted; the page must not
    // stay busy for it.
    connect(request, &IA_RequestCurrentAccount::empty, this, [this] { setBusy(false); });
    Q_EMIT inqueueAction(request);
}

qint64 Numbers::deletionTimeAfter(const QDateTime &now)
{
    // A time on the 15th of a month gives midnight on the 1st of the next month; in the twelfth
    // month addMonths carries into the next year. The time is converted to local time first, so
    // the local date decides.
    const QDate local = now.toLocalTime().date();
    const QDate firstOfNextMonth = QDate(local.year(), local.month(), 1).addMonths(1);
    // startOfDay works in local time, so the result is local midnight expressed in seconds since
    // the epoch.
    return firstOfNextMonth.startOfDay().toSecsSinceEpoch();
}

void Numbers::restoreNumber(const QString &number, const QString &numberType)
{
    // The type is accepted but unused; the restore request takes the number alone.
    Q_UNUSED(numberType)
    setBusy(true);
    using Interactor::Action::IA_RestoreAdditionalNumberOnCustomer;
    auto *request = new IA_RestoreAdditionalNumberOnCustomer(number);
    connect(request, &IA_RestoreAdditionalNumberOnCustomer::finished, this, [this, number] {
        // The row's deletion mark is cleared before the reload; on error the mark stays.
        m_numbers->resetDeletionDateForNumber(number);
        setBusy(false);
        loadNumbers();
    });
    connect(request, &IA_RestoreAdditionalNumberOnCustomer::error, this, [this] { setBusy(false); });
    Q_EMIT inqueueAction(request);
}

void Numbers::updateDescriptionForNumber(const QString &number, const QString &description)
{
    // Only the local model changes; no server request is made here.
    m_numbers->updateDescriptionForNumber(number, description);
}

void Numbers::updateNumberInfo(const QVariant &numberInfo)
{
    m_numbers->updateNumberInfo(numberInfo);
}

void Numbers::buyLandlineNumber()
{
    Q_EMIT pushPageToStack(kBuyNumberPage, QVariantMap {{QStringLiteral("type"), 0}});
}

void Numbers::buyTollFreeNumber()
{
    Q_EMIT pushPageToStack(kBuyNumberPage, QVariantMap {{QStringLiteral("type"), 1}});
}

void Numbers::buyMobileNumber()
{
    Q_EMIT pushPageToStack(kBuyNumberPage, QVariantMap {{QStringLiteral("type"), 2}});
}

void Numbers::trackEvent(const QVariant &data)
{
    // Every event is filed under "numbers"; a value that is not a list becomes an empty list.
    Base::trackEvent(QStringLiteral("numbers"), data.toList());
}

void Numbers::setBusy(bool busy)
{
    // The setters emit only on a change, so repeated calls raise no extra signals.
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged(busy);
}

void Numbers::setReloading(bool reloading)
{
    if (m_reloading == reloading)
        return;
    m_reloading = reloading;
    Q_EMIT reloadingNumbersChanged(reloading);
}

void Numbers::setLoadFailed(bool failed)
{
    if (m_loadFailed == failed)
        return;
    m_loadFailed = failed;
    Q_EMIT loadFailedChanged(failed);
}

void Numbers::setShowMobileNumbers(bool show)
{
    if (m_showMobileNumbers == show)
        return;
    m_showMobileNumbers = show;
    Q_EMIT showMobileNumbersChanged(show);
}

void Numbers::setCustomerBlocked(bool blocked)
{
    if (m_customerBlocked == blocked)
        return;
    m_customerBlocked = blocked;
    Q_EMIT customerBlockedChanged();
}

} // namespace ViewModel
