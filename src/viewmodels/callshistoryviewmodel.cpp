/*
 * Runs the calls-history page. A CallsHistoryModel fetched with a filter feeds a search proxy,
 * whose text arrives through a debouncer. On top of the search proxy sits a missed-calls proxy
 * that filters on status and on this workplace's extension number. The model's fetch signals drive
 * the waiting and empty flags, and row changes in the missed model recount the unseen missed calls
 * against the account's last seen call id. The other page actions each queue one request and map
 * its answer or error to a signal: recording status and URLs, saving a copy, calling, adding
 * contacts.
 */
#include "callshistoryviewmodel.h"

#include "accountbase.h"
#include "addcontact.h"
#include "callhistorymodelsavelastseenmissedcall.h"
#include "callshistorymodel.h"
#include "callshistoryproxymodel.h"
#include "chainsortfilterproxymodelbase.h"
#include "connectors/callshistoryconnector.h"
#include "currentextensionnumberinformer.h"
#include "getvoicerecord.h"
#include "getvoicerecordservicestatus.h"
#include "interactorowner.h"
#include "makecall.h"
#include "owncallguard.h"
#include "phoneactivationobserveraction.h"
#include "requestcurrentaccount.h"
#include "viewmodelslog.h"
#include "wireframedtmf.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSharedPointer>

namespace ViewModel {

namespace {

// Carries the end of a worker-thread job back to the GUI thread: a signal
// of an object that lives as long as the job holds it, received with the
// view model as context, so a view model gone meanwhile receives nothing.
class Relay : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void done();
};

} // namespace

CallsHistory::CallsHistory(QObject *parent, Platform::PauseSeam searchPause)
    : Base(parent)
    , m_searchModel(new CallsHistoryProxyModel(this))
    , m_missedModel(new ChainSortFilterProxyModelBase(this))
    , m_askSaveLocation([](const QString &proposedPath) {
        // The default asker opens a dialog; setSaveLocationAsker replaces it.
        return RecordingCopy::askWithDialog(tr("Set save location"), proposedPath);
    })
{
    using namespace Interactor::Action;

    // m_missedModel is already built in the initializer list, so setExtensionNumber can invalidate
    // it whenever this answer arrives.
    Q_EMIT inqueueAction(new IA_CurrentExtensionNumberInformer(
        this, [this](const QString &extensionNumber) { setExtensionNumber(extensionNumber); }));

    m_historyModel = new CallsHistoryModel(this);
    m_searchModel->setSourceModel(m_historyModel);

    // The lambda captures the proxy pointer rather than this, and passes the text through once the
    // debouncer fires.
    m_searchDebouncer = std::make_unique<DelayedCaller<QString>>(
        kSearchDelayMs, [searchModel = m_searchModel](const QString &text) { searchModel->setText(text); },
        std::move(searchPause));
    // The proxy starts with empty text, which matches m_searchText's initial value.
    m_searchDebouncer->call(QString());

    // A missed call is one nobody took on this workplace's own number.
    m_missedModel->addFilterChain([this](const QModelIndex &row) {
        return row.data(CallsHistoryModel::StatusRole).toString() == kNotAccepted
            && row.data(CallsHistoryModel::OutNumberRole).toString() == m_extensionNumber;
    });
    // The missed proxy sits on top of the search proxy, so a search narrows the missed list as
    // well.
    m_missedModel->setSourceModel(m_searchModel);
    // Inserted rows and removed rows both trigger a recount and a size notice.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
        connect(m_missedModel, signal, this, &CallsHistory::onMissedCallsModelRowsNumberChanged);
        connect(m_missedModel, signal, this, &CallsHistory::missedModelSizeChanged);
    }
    // A new extension number tests every row again: the rows change as a
    // whole, and the count and the page's marks must follow as well.
    connect(m_missedModel, &QAbstractItemModel::layoutChanged, this,
            &CallsHistory::onMissedCallsModelRowsNumberChanged);
    connect(m_missedModel, &QAbstractItemModel::layoutChanged, this, &CallsHistory::missedModelSizeChanged);
    connect(m_missedModel, &QAbstractItemModel::modelReset, this,
            &CallsHistory::onMissedCallsModelRowsNumberChanged);
    connect(m_missedModel, &QAbstractItemModel::modelReset, this, &CallsHistory::missedModelSizeChanged);

    Q_EMIT inqueueAction(
        new IA_PhoneActivationObserver(this, [this](PhoneActivationObserver::ActivationState state) {
            // Calls count as available while activation is still running as well as once it is
            // done.
            setCallsAvailable(state == PhoneActivationObserver::ActivatingState
                              || state == PhoneActivationObserver::ActivatedState);
        }));

    WireFrameConnector::CallsHistory connector(this);
    initLocaleGetter();

    connect(m_historyModel, &CallsHistoryModel::fetchStarted, this, &CallsHistory::onFetchStarted);
    connect(m_historyModel, &CallsHistoryModel::fetchCompleted, this, &CallsHistory::onFetchCompleted);
    connect(m_historyModel, &CallsHistoryModel::fetchError, this, &CallsHistory::onFetchError);

    // m_isAdmin changes only when a non-null account arrives, so it stays false until then.
    auto *account = new IA_RequestCurrentAccount(false);
    connect(account, &IA_RequestCurrentAccount::currentAccount, this,
            [this](const Model::Accounts::AccountConstPtr_t &current) {
                if (!current)
                    return;
                m_isAdmin = current->type() == Model::Accounts::Base::USER_TYPE_ADMIN;
                Q_EMIT isAdminChanged(m_isAdmin);
            });
    Q_EMIT inqueueAction(account);

    // The constructor ends by fetching under a fresh default filter.
    getRecordHistory();
}

CallsHistory::~CallsHistory() = default;

QAbstractItemModel *CallsHistory::model() const
{
    return m_historyModel;
}

int CallsHistory::modelSize() const
{
    // Returns -1, not 0, when there is no model.
    return m_historyModel ? m_historyModel->rowCount() : -1;
}

QAbstractItemModel *CallsHistory::allCallsHistoryModel() const
{
    return m_searchModel;
}

int CallsHistory::allCallsHistoryModelSize() const
{
    return m_searchModel ? m_searchModel->rowCount() : -1;
}

QAbstractItemModel *CallsHistory::missedCallsHistoryModel() const
{
    return m_missedModel;
}

int CallsHistory::missedCallsHistoryModelSize() const
{
    return m_missedModel ? m_missedModel->rowCount() : -1;
}

void CallsHistory::setWaiting(bool waiting)
{
    if (m_waiting == waiting)
        return;
    m_waiting = waiting;
    Q_EMIT waitingChanged(waiting);
}

void CallsHistory::setResultEmpty(bool resultEmpty)
{
    if (m_resultEmpty == resultEmpty)
        return;
    m_resultEmpty = resultEmpty;
    Q_EMIT resultEmptyChanged(resultEmpty);
}

void CallsHistory::setCallsAvailable(bool available)
{
    if (m_callsAvailable == available)
        return;
    m_callsAvailable = available;
    Q_EMIT callsAvailableChanged(available);
}

void CallsHistory::setExtensionNumber(const QString &extensionNumber)
{
    if (m_extensionNumber == extensionNumber)
        return;
    m_extensionNumber = extensionNumber;
    // The missed calls are the ones of this number: test every row again.
    m_missedModel->invalidate();
}

bool CallsHistory::canFetchMore() const
{
    return m_historyModel && m_historyModel->canFetchMore(QModelIndex());
}

void CallsHistory::setSaveLocationAsker(RecordingCopy::Asker asker)
{
    m_askSaveLocation = std::move(asker);
}

bool CallsHistory::backKeyPressed()
{
    Q_EMIT backKey();
    Q_EMIT hideMe();
    return true;
}

// The unnamed bool is ignored. m_filter is kept for the empty test in onFetchCompleted.
void CallsHistory::getRecordHistory(CallsHistoryFilterPtr pFilter, bool)
{
    setWaiting(true);
    setResultEmpty(false);
    if (!pFilter)
        pFilter = CallsHistoryFilterPtr::create();
    m_filter = pFilter;
    m_historyModel->fetch(m_filter, -1);
}

void CallsHistory::onFetchStarted()
{
    setResultEmpty(false);
    Q_EMIT fetchStarted();
}

// canFetchMore is forwarded exactly as the model reported it.
void CallsHistory::onFetchCompleted(bool canFetchMore)
{
    Q_EMIT modelSizeChanged();
    setWaiting(false);
    // Only a fetch of a period the user chose can tell that nothing is there.
    setResultEmpty(m_filter && m_filter->dateFrom.isValid() && m_historyModel->rowCount() == 0);
    Q_EMIT canFetchMoreChanged(canFetchMore);
    Q_EMIT fetchCompleted();
}

void CallsHistory::onFetchError(ConnectionErrors::Type error)
{
    setWaiting(false);
    // Only a missing network gets connectionError; every other error type gets historyError.
    if (error == ConnectionErrors::NoNetworkError)
        Q_EMIT connectionError();
    else
        Q_EMIT historyError();
}

void CallsHistory::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    // Equal text returns early, so the debouncer gets no new call.
    m_searchDebouncer->call(text);
    m_searchText = text;
    Q_EMIT modelSizeChanged();
}

void CallsHistory::missedTabVisible(bool isVisible)
{
    // The flag is stored even when the tab is hidden, so countUnseenMissedCalls reports 0 only
    // while the tab is open.
    m_missedTabVisible = isVisible;
    if (!isVisible || m_missedModel->rowCount() == 0)
        return;
    // Row 0 is taken as the newest missed call; an empty id saves nothing.
    const QString newest = m_missedModel->index(0, 0).data(CallsHistoryModel::CallIdRole).toString();
    if (!newest.isEmpty())
        saveLastSeenMissedCall(newest);
}

void CallsHistory::saveLastSeenMissedCall(const QString &callId)
{
    // The job's callback holds the relay through this shared pointer, and deleteLater destroys it
    // once the last copy is gone. The queued connection runs the recount after the save.
    auto relay = QSharedPointer<Relay>(new Relay, &QObject::deleteLater);
    connect(relay.get(), &Relay::done, this, &CallsHistory::onMissedCallsModelRowsNumberChanged,
            Qt::QueuedConnection);
    Interactor::Owner::instance()->inqueueAction(
        new Interactor::Action::IA_CallHistoryModelSaveLastSeenMissedCall(callId,
                                                                          [relay] { Q_EMIT relay->done(); }));
}

void CallsHistory::onMissedCallsModelRowsNumberChanged()
{
    // The last seen id is read from the current account each time rather than cached, so a save
    // just made is counted.
    auto *request = new Interactor::Action::IA_RequestCurrentAccount(false);
    connect(request, &Interactor::Action::IA_RequestCurrentAccount::currentAccount, this,
            [this](const Model::Accounts::AccountConstPtr_t &account) {
                if (account)
                    countUnseenMissedCalls(account->lastSeenMissedCallID());
            });
    Q_EMIT inqueueAction(request);
}

// The count sent is the row of the last seen call: if it sits at row 3, rows 0 to 2 are newer and
// 3 is sent.
void CallsHistory::countUnseenMissedCalls(const QString &lastSeenCallId)
{
    // With the missed tab open, everything counts as seen and the badge gets 0.
    if (m_missedTabVisible) {
        Q_EMIT sendMissedUnreadCallsCountChanged(0);
        return;
    }
    if (lastSeenCallId.isEmpty()) {
        // With no last seen call every missed row counts. An empty model emits nothing, leaving
        // the badge as it was.
        if (m_missedModel->rowCount() > 0)
            Q_EMIT sendMissedUnreadCallsCountChanged(m_missedModel->rowCount());
        return;
    }
    // The whole id: one id that begins another is a different call.
    const QModelIndexList seen =
        m_missedModel->match(m_missedModel->index(0, 0), CallsHistoryModel::CallIdRole, lastSeenCallId, 1,
                             Qt::MatchExactly | Qt::MatchWrap);
    // The rows above the last seen call are the newer ones. A last seen call
    // no longer listed tells nothing: the badge keeps what it shows.
    if (seen.size() == 1)
        Q_EMIT sendMissedUnreadCallsCountChanged(seen.constFirst().row());
}

void CallsHistory::getServiceStatus(int index, bool isCurrentItem)
{
    using Interactor::Action::IA_GetVoiceRecordServiceStatus;
    // waiting is cleared on both the answer and the error.
    setWaiting(true);
    auto *request = new IA_GetVoiceRecordServiceStatus;
    // The page's request (the row, or -2 for the player's "next") comes back
    // with the answer.
    connect(request, &IA_GetVoiceRecordServiceStatus::serviceStatus, this,
            [this, index, isCurrentItem](bool isActive, bool isBlocked, const QDateTime &) {
                // Recordings count as enabled only when the service is active and not blocked; the
                // date is ignored.
                m_recordsEnabled = isActive && !isBlocked;
                m_statusReceived = true;
                Q_EMIT recordsEnabledChanged(m_recordsEnabled);
                Q_EMIT serviceStatusRecieved(index, isCurrentItem);
                setWaiting(false);
            });
    connect(request, &IA_GetVoiceRecordServiceStatus::error, this, [this] {
        setWaiting(false);
        Q_EMIT statusError();
    });
    Q_EMIT inqueueAction(request);
}

void CallsHistory::getVoiceRecord(const QString &recordId)
{
    using Interactor::Action::IA_GetVoiceRecord;
    setWaiting(true);
    auto *request = new IA_GetVoiceRecord(recordId);
    connect(request, &IA_GetVoiceRecord::voiceRecord, this, [this](const QUrl &url) {
        setWaiting(false);
        Q_EMIT voiceRecordReceived(url);
    });
    connect(request, &IA_GetVoiceRecord::error, this, [this] {
        setWaiting(false);
        Q_EMIT recordError();
    });
    Q_EMIT inqueueAction(request);
}

void CallsHistory::resetStatus()
{
    // Both flags are cleared and the page is told recordings are off until a new status arrives.
    m_recordsEnabled = false;
    m_statusReceived = false;
    Q_EMIT recordsEnabledChanged(false);
}

void CallsHistory::save(const QUrl &url)
{
    // Only a Failed outcome is logged and signalled; other outcomes emit nothing.
    if (RecordingCopy::saveAs(url, m_askSaveLocation) == RecordingCopy::Outcome::Failed) {
        qCWarning(lcViewModels) << "could not save the recording";
        Q_EMIT saveError();
    }
}

void CallsHistory::enablePlayMode(bool) { }

void CallsHistory::trackEvent(const QVariant &data)
{
    Base::trackEvent(QStringLiteral("call_history"), QVariant(data.toList()), true);
}

void CallsHistory::callToNumber(const QString &number, const QVariant &details)
{
    // A refused call (the user's own number) is dropped without a word; a
    // tail goes the way every dialling screen's does.
    OwnCallGuard::call(
        this, number, details.toStringList(), [] {},
        [](const QString &tail) { WireFrame::Dtmf::instance()->setDtmf(tail); });
}

void CallsHistory::callToSupport(const QString &supportNumber)
{
    // Support calls go straight to IA_MakeCall with two tracking tags, without OwnCallGuard.
    Q_EMIT inqueueAction(new Interactor::Action::IA_MakeCall(
        supportNumber, {QStringLiteral("help_desk"), QStringLiteral("history_screen")}));
}

void CallsHistory::createContact(const QString &text)
{
    Q_EMIT inqueueAction(new Interactor::Action::IA_AddContact(text));
}

void CallsHistory::copyToClipboard(const QString &text)
{
    // If there is no clipboard object, nothing is copied.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text, QClipboard::Clipboard);
}

} // namespace ViewModel

#include "callshistoryviewmodel.moc"
