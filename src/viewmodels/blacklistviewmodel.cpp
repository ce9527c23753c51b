/*
 * Lets the user add one blacklist mask to several of the company's numbers at once. On
 * construction it asks for the current account, decides from its customer type whether mobile
 * numbers are requested, then loads the numbers into one joined model. Three filter proxies over
 * that model give the active landline, mobile and toll-free numbers. Selection lives in the joined
 * model, so saving sends whatever is selected across all kinds.
 */
#include "blacklistviewmodel.h"

#include "accountbase.h"
#include "addtoblacklistbynumbers.h"
#include "blacklistusage.h"
#include "connectors/blacklistconnector.h"
#include "getcustomernumberlist.h"
#include "purchasednumbersforblacklistmodel.h"
#include "requestcurrentaccount.h"
#include "sortfilterproxymodelbycondition.h"
#include "viewmodelslog.h"

namespace ViewModel {

namespace {
const QString kAddNumber = QStringLiteral("add_number");
} // namespace

// numbersOfKind reads m_allNumbers, which must therefore stay declared before the three filters:
// members are built in declaration order.
BlackList::BlackList(QObject *parent)
    : Base(parent)
    , m_allNumbers(new PurchasedNumbersForBlacklistModel(this))
    , m_landline(numbersOfKind(QStringLiteral("DID")))
    , m_mobile(numbersOfKind(QStringLiteral("DEF")))
    , m_tollFree(numbersOfKind(QStringLiteral("Free")))
{
    WireFrameConnector::Blacklist connector(this);
    auto *request = new Interactor::Action::IA_RequestCurrentAccount(false);
    connect(request, &Interactor::Action::IA_RequestCurrentAccount::currentAccount, this,
            [this](const Model::Accounts::AccountConstPtr_t &account) {
                // Without an account no numbers are requested.
                if (!account)
                    return;
                // Set before loadNumbers, which passes this flag to the request.
                setShowMobileNumbers(account->customerType()
                                     == Model::Accounts::Base::CUSTOMER_JURIDICAL_CREDIT);
                loadNumbers();
            });
    Q_EMIT inqueueAction(request);
}

SortFilterProxyModelByCondition *BlackList::numbersOfKind(const QString &kind)
{
    // The active numbers of one kind, in the order of the joined list.
    return new SortFilterProxyModelByCondition(
        m_allNumbers, SortFilterProxyModelByCondition::FilterCondition([kind](const QModelIndex &source) {
            // Column 0 of the source row is read; type and status must both match exactly, so a
            // number of any status other than "active" is in no list.
            const QAbstractItemModel *model = source.model();
            const QModelIndex row = model->index(source.row(), 0);
            return model->data(row, PurchasedNumbersForBlacklistModel::DefinedNumberTypeRole).toString()
                == kind
                && model->data(row, PurchasedNumbersForBlacklistModel::DefinedNumberStatusRole).toString()
                == QLatin1String("active");
        }),
        this);
}

QAbstractItemModel *BlackList::allNumbersModel() const
{
    return m_allNumbers;
}

QAbstractItemModel *BlackList::landlineModel() const
{
    return m_landline;
}

QAbstractItemModel *BlackList::mobileModel() const
{
    return m_mobile;
}

QAbstractItemModel *BlackList::tollFreeModel() const
{
    return m_tollFree;
}

void BlackList::loadNumbers()
{
    // setReloadingNumbers also sets busy, so both rise together and either answer clears both.
    setReloadingNumbers(true);
    setBusy(true);
    auto *request = new Interactor::Action::IA_GetCustomerNumberList(m_showMobileNumbers);
    connect(request, &Interactor::Action::IA_GetCustomerNumberList::success, this,
            [this](const QJsonArray &numbers) {
                m_allNumbers->setPurchasedNumbers(numbers);
                Q_EMIT modelChanged();
                setReloadingNumbers(false);
                setBusy(false);
            });
    // The page shows empty lists: there is nothing to add a mask to.
    connect(request, &Interactor::Action::IA_GetCustomerNumberList::error, this, [this] {
        // An empty array also drops the numbers of any earlier load.
        m_allNumbers->setPurchasedNumbers(QJsonArray());
        Q_EMIT modelChanged();
        setReloadingNumbers(false);
        setBusy(false);
    });
    Q_EMIT inqueueAction(request);
}

void BlackList::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged(busy);
}

void BlackList::setReloadingNumbers(bool reloadingNumbers)
{
    if (m_reloadingNumbers != reloadingNumbers) {
        m_reloadingNumbers = reloadingNumbers;
        Q_EMIT reloadingNumbersChanged(reloadingNumbers);
    }
    // Busy takes the reloading value on every call, even an unchanged one, so ending a reload also
    // ends a busy state set by a save.
    setBusy(reloadingNumbers);
}

void BlackList::setShowMobileNumbers(bool showMobileNumbers)
{
    if (m_showMobileNumbers == showMobileNumbers)
        return;
    m_showMobileNumbers = showMobileNumbers;
    Q_EMIT showMobileNumbersChanged(showMobileNumbers);
}

bool BlackList::backKeyPressed()
{
    Q_EMIT backKey();
    Q_EMIT hideMe();
    return true;
}

void BlackList::selectNumber(const QString &number)
{
    m_allNumbers->selectNumber(number);
}

void BlackList::editBlacklist(const QString &forNumber)
{
    // The per-number page gets the number as its "number" property.
    Q_EMIT pushPageToStack(QStringLiteral("qrc:/qml/views/NumberBlacklistView.qml"),
                           QVariantMap {{QStringLiteral("number"), forNumber}});
}

void BlackList::saveBlacklistMaskForSelectedNumbers(const QString &mask)
{
    setBusy(true);
    // The selection across all kinds; e.g. 3 selected of 3 rows gives "for_all_numbers".
    const QList<QString> selected = m_allNumbers->selectedNumbers();
    track({kAddNumber, QStringLiteral("add_button_clicked"),
           BlacklistUsage::scope(selected.size(), m_allNumbers->rowCount())});
    auto *request = new Interactor::Action::IA_AddToBlackListByNumbers(mask, selected);
    // Success closes the page; an error keeps it open.
    connect(request, &Interactor::Action::IA_AddToBlackListByNumbers::success, this, [this] {
        track({kAddNumber, QStringLiteral("added_ok")});
        setBusy(false);
        Q_EMIT hideMe();
    });
    connect(request, &Interactor::Action::IA_AddToBlackListByNumbers::error, this,
            [this](ConnectionErrors::Type type, int code, const QString &message) {
                qCWarning(lcViewModels) << Q_FUNC_INFO << type << code << message;
                track({kAddNumber, QStringLiteral("add_error"), BlacklistUsage::errorCode(code)});
                Q_EMIT networkErrorAddToBlacklist(code, message);
                setBusy(false);
            });
    Q_EMIT inqueueAction(request);
}

void BlackList::trackEvent(const QVariant &data)
{
    // Whatever the page passes is turned into a list before it goes out under the blacklist
    // category.
    Base::trackEvent(BlacklistUsage::category(), QVariant(data.toList()), false);
}

void BlackList::track(const QStringList &event)
{
    trackEvent(QVariant(event));
}

} // namespace ViewModel
