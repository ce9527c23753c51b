/*
 * Backs the calls tab by asking the interactor, through queued actions, for two views of the call
 * history. The grouped answer becomes the source of both the events proxy and the missed-calls
 * proxy, and it ends the busy state. The flat answer is wrapped once in a filter of unseen missed
 * calls, whose row count is sent for the badge on every change. Calling back first fetches the
 * current account, refuses the account's own number, then dials through OwnCallGuard. The other
 * slots each queue one action.
 */
#include "historyviewmodel.h"

#include "accountbase.h"
#include "addcontact.h"
#include "aggregatecallshistoryrequester.h"
#include "callshistoryrequester.h"
#include "connectors/historyconnector.h"
#include "deletecallshistorygroup.h"
#include "historymodel.h"
#include "makecall.h"
#include "missedcallsmodel.h"
#include "owncallguard.h"
#include "phoneactivationobserveraction.h"
#include "phonenumberformatterregexp.h"
#include "requestcurrentaccount.h"
#include "setseenhistorycalls.h"
#include "sortfilterproxymodelbycondition.h"
#include "viewmodelslog.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ViewModel {

History::History(QObject *parent)
    : Base(parent)
    , m_eventsModel(new QIdentityProxyModel(this))
    , m_missedModel(new MissedCallsModel(this))
{
    using namespace Interactor::Action;
    WireFrameConnector::History connector(this);
    initLocaleGetter();

    // The flat history only feeds the unseen-missed filter built in onFlatHistory.
    auto *flat = new IA_CallsHistoryRequester;
    connect(flat, &IA_CallsHistoryRequester::resultModel, this, &History::onFlatHistory);
    Q_EMIT inqueueAction(flat);

    auto *grouped = new IA_AggregateCallsHistoryRequester;
    connect(grouped, &IA_AggregateCallsHistoryRequester::resultModel, this, &History::onGroupedHistory);
    Q_EMIT inqueueAction(grouped);
    // Busy stays on until the grouped answer arrives; onGroupedHistory clears it even when that
    // answer holds no model.
    setBusy(true);

    Q_EMIT inqueueAction(
        new IA_PhoneActivationObserver(this, [this](PhoneActivationObserver::ActivationState state) {
            // Calls count as available while the phone is activating or activated; every other
            // state turns them off.
            setCallsAvailable(state == PhoneActivationObserver::ActivatingState
                              || state == PhoneActivationObserver::ActivatedState);
        }));
}

History::~History() = default;

QObject *History::eventsModel() const
{
    return m_eventsModel;
}

QObject *History::missedModel() const
{
    return m_missedModel;
}

void History::setBusy(bool busy)
{
    // Emits only on a real change, so repeated values cause no property update in the screen.
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged(busy);
}

void History::setCallsAvailable(bool available)
{
    if (m_callsAvailable == available)
        return;
    m_callsAvailable = available;
    Q_EMIT callsAvailableChanged(available);
}

void History::onFlatHistory(QAbstractItemModel *model)
{
    // Only the first non-null flat model is wrapped; once the filter exists, later answers are
    // ignored.
    if (!model || m_missedUnreadModel)
        return;
    auto *missedUnread = new SortFilterProxyModelByCondition(
        model,
        [](const QModelIndex &row) {
            const QVariant kind = row.data(HistoryModel::CallEventKindRole);
            // A row counts when its kind role holds a value equal to 0 and its seen flag is false;
            // rows without a kind value never count.
            return kind.isValid() && kind.toInt() == 0 && !row.data(HistoryModel::SeenFlagRole).toBool();
        },
        this);
    m_missedUnreadModel = missedUnread;
    connect(missedUnread, &QAbstractItemModel::rowsInserted, this, &History::sendMissedUnreadCount);
    connect(missedUnread, &QAbstractItemModel::rowsRemoved, this, &History::sendMissedUnreadCount);
    connect(missedUnread, &QAbstractItemModel::modelReset, this, &History::sendMissedUnreadCount);
    // Sends the first count at once instead of waiting for the filter's first change.
    sendMissedUnreadCount();
}

void History::onGroupedHistory(QAbstractItemModel *model)
{
    if (model) {
        m_eventsModel->setSourceModel(model);
        m_missedModel->setSourceModel(model);
    }
    setBusy(false);
}

int History::missedUnreadCount() const
{
    return m_missedUnreadModel ? m_missedUnreadModel->rowCount() : -1;
}

void History::sendMissedUnreadCount()
{
    Q_EMIT sendMissedUnreadCallsCountChanged(missedUnreadCount());
}

bool History::isOwnNumber(const Model::Accounts::Base &account, const QString &number)
{
    if (number == account.sipLogin() || number == account.extensionNumber())
        return true;
    // Example: a number equal to the SIP login matches at once. Otherwise its subscriber digits,
    // or its whole text when none parse, are compared with the client number's subscriber digits,
    // which must not be empty.
    const QString subscriber = PhoneNumberFormatterRegexp(number).subscriberNumber;
    const QString significant = subscriber.isEmpty() ? number : subscriber;
    const QString own = PhoneNumberFormatterRegexp(account.clientNumber()).subscriberNumber;
    return !own.isEmpty() && significant == own;
}

void History::callToNumber(const QString &number, const QVariant &details)
{
    auto *request = new Interactor::Action::IA_RequestCurrentAccount(false);
    // The number travels with its own request, not through a member a later
    // call could overwrite before the account answers.
    connect(request, &Interactor::Action::IA_RequestCurrentAccount::currentAccount, this,
            [this, number, details](Model::Accounts::AccountConstPtr_t account) {
                // With no current account, nothing is dialed and no error is shown.
                if (account)
                    placeCall(*account, number, details);
            });
    Q_EMIT inqueueAction(request);
}

void History::placeCall(const Model::Accounts::Base &account, const QString &number, const QVariant &details)
{
    if (isOwnNumber(account, number)) {
        Q_EMIT activationError(
            tr("Attention"), tr("You are trying to call yourself. This operation can not be performed."), 1);
        return;
    }
    qCDebug(lcViewModels) << Q_FUNC_INFO << "calling back";
    // The details become call tags, and the tail handed to the callback is re-emitted to the
    // screen as setDtmfs.
    OwnCallGuard::dial(this, number, details.toStringList(),
                       [this](const QString &tail) { Q_EMIT setDtmfs(tail); });
}

void History::callToSupport(const QString &supportNumber)
{
    Q_EMIT inqueueAction(new Interactor::Action::IA_MakeCall(
        supportNumber, {QStringLiteral("help_desk"), QStringLiteral("history_screen")}));
}

void History::onCallsHistoryTabSelectedInMainView()
{
    Q_EMIT inqueueAction(new Interactor::Action::IA_SetSeenHistoryCalls);
}

void History::copyToClipboard(const QString &text)
{
    // The pointer is checked before use; with no clipboard, the text is dropped.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text, QClipboard::Clipboard);
}

void History::deleteCalls(qint64 eventId)
{
    Q_EMIT inqueueAction(new Interactor::Action::IA_DeleteCallsHistoryGroup(eventId));
}

void History::createContact(const QString &text)
{
    Q_EMIT inqueueAction(new Interactor::Action::IA_AddContact(text));
}

} // namespace ViewModel
