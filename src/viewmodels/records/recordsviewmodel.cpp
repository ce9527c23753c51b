/*
 * Drives the call-records page. The constructor wires the page through its connector, then asks
 * for the current account and for the recording service status. Only an active, unblocked service
 * goes on to a first history fetch. RecordsHistoryModel holds the history; this class keeps the
 * last filter it was given and turns the model's fetch signals into its own waiting, resultEmpty
 * and error state. Each server request is an interactor action that is built here, connected to
 * lambdas on this object and handed off with inqueueAction. A recording is fetched by id as a URL,
 * and a copy is saved through RecordingCopy with a replaceable asker.
 */
#include "recordsviewmodel.h"

#include "getvoicerecord.h"
#include "getvoicerecordservicestatus.h"
#include "recordsconnector.h"
#include "recordshistorymodel.h"
#include "requestcurrentaccount.h"
#include "viewmodelslog.h"

namespace ViewModel {

Records::Records(QObject *parent)
    : Base(parent)
    , m_records(new RecordsHistoryModel(this))
    , m_askSaveLocation([](const QString &proposedPath) {
        return RecordingCopy::askWithDialog(tr("Set save location"), proposedPath);
    })
{
    // The connector is only needed for what its constructor does, and it goes out of scope when
    // this constructor returns.
    WireFrameConnector::Records connector(this);
    initLocaleGetter();
    // A fetch started by the model clears resultEmpty, so the empty-result view does not stay up
    // over a new load.
    connect(m_records, &RecordsHistoryModel::fetchStarted, this, [this] {
        setResultEmpty(false);
        emit fetchStarted();
    });
    connect(m_records, &RecordsHistoryModel::fetchCompleted, this, &Records::onFetchCompleted);
    connect(m_records, &RecordsHistoryModel::fetchError, this, &Records::onFetchError);
    // Both requests go out at construction. m_waiting starts true, so the page stays busy until
    // the status answer or its error clears it.
    requestAccount();
    getServiceStatus();
}

bool Records::backKeyPressed()
{
    emit backKey();
    emit hideMe();
    return true;
}

QAbstractItemModel *Records::model() const
{
    return m_records;
}

void Records::setWaiting(bool waiting)
{
    if (m_waiting == waiting)
        return;
    m_waiting = waiting;
    emit waitingChanged(m_waiting);
}

void Records::setResultEmpty(bool resultEmpty)
{
    if (m_resultEmpty == resultEmpty)
        return;
    m_resultEmpty = resultEmpty;
    emit resultEmptyChanged(m_resultEmpty);
}

bool Records::canFetchMore() const
{
    // The empty index asks the model about its top level, whether another page of records can be
    // loaded there.
    return m_records->canFetchMore({});
}

void Records::requestAccount()
{
    auto *request = new Interactor::Action::IA_RequestCurrentAccount(false);
    connect(request, &Interactor::Action::IA_RequestCurrentAccount::currentAccount, this,
            [this](const Model::Accounts::AccountConstPtr_t &account) {
                // Until this answer arrives, isAdmin reads true and billing reads empty. Both
                // signals are emitted on every answer, even when the value is unchanged.
                m_isAdmin = account->type() == Model::Accounts::Base::USER_TYPE_ADMIN;
                emit isAdminChanged(m_isAdmin);
                m_billing = account->billing();
                emit billingChanged(m_billing);
            });
    emit inqueueAction(request);
}

void Records::resetStatus()
{
    // A single signal covers both flags, because the header ties statusReceived and recordsEnabled
    // to recordsEnabledChanged.
    m_recordsEnabled = false;
    m_statusReceived = false;
    emit recordsEnabledChanged(false);
}

void Records::getServiceStatus()
{
    setWaiting(true);
    auto *action = new Interactor::Action::IA_GetVoiceRecordServiceStatus;
    connect(action, &Interactor::Action::IA_GetVoiceRecordServiceStatus::serviceStatus, this,
            [this](bool isActive, bool isBlocked, const QDateTime &) {
                // A blocked service counts as disabled even when it is active: isActive true and
                // isBlocked true give false.
                m_recordsEnabled = isActive && !isBlocked;
                m_statusReceived = true;
                emit recordsEnabledChanged(m_recordsEnabled);
                // With the service on, the page keeps waiting through the first history fetch,
                // which onFetchCompleted or onFetchError ends; with it off, waiting ends here.
                if (m_recordsEnabled)
                    getRecordHistory({}, true);
                else
                    setWaiting(false);
            });
    connect(action, &Interactor::Action::IA_GetVoiceRecordServiceStatus::error, this, [this] {
        setWaiting(false);
        emit statusError();
    });
    emit inqueueAction(action);
}

void Records::getVoiceRecord(const QString &recordId)
{
    setWaiting(true);
    auto *action = new Interactor::Action::IA_GetVoiceRecord(recordId);
    connect(action, &Interactor::Action::IA_GetVoiceRecord::voiceRecord, this, [this](const QUrl &url) {
        setWaiting(false);
        emit voiceRecordReceived(url);
    });
    connect(action, &Interactor::Action::IA_GetVoiceRecord::error, this, [this] {
        setWaiting(false);
        emit recordError();
    });
    emit inqueueAction(action);
}

void Records::getRecordHistory(RecordsHistoryFilterPtr pFilter, bool resetBeforeLoad)
{
    setWaiting(true);
    setResultEmpty(false);
    // A null filter is replaced by a default one, so after any call here m_filter is non-null and
    // the filter page has an object to edit.
    if (!pFilter)
        pFilter = RecordsHistoryFilterPtr::create();
    m_filter = pFilter;
    m_records->fetch(m_filter, resetBeforeLoad);
}

void Records::enablePlayMode(bool) { }

void Records::save(const QUrl &url)
{
    // Only Failed is reported; any other outcome returns quietly.
    if (RecordingCopy::saveAs(url, m_askSaveLocation) == RecordingCopy::Outcome::Failed) {
        qCWarning(lcViewModels) << Q_FUNC_INFO << "saving the recording failed";
        emit saveError();
    }
}

void Records::trackEvent(const QVariant &data)
{
    Base::trackEvent(QStringLiteral("call_records"), data.toList(), true);
}

void Records::onFetchCompleted(bool canFetchMore)
{
    setWaiting(false);
    // The result counts as empty only for a filter with a valid dateFrom and zero rows. Zero rows
    // with no dateFrom leaves resultEmpty false.
    setResultEmpty(m_filter && m_filter->dateFrom.isValid() && m_records->rowCount() == 0);
    emit canFetchMoreChanged(canFetchMore);
    emit fetchCompleted();
}

void Records::onFetchError(ConnectionErrors::Type error)
{
    setWaiting(false);
    // Any error other than this type is shown as a history error.
    if (error == ConnectionErrors::NoNetworkError)
        emit connectionError();
    else
        emit historyError();
}

} // namespace ViewModel
