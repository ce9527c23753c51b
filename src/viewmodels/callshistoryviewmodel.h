#pragma once

#include "callhistoryfilters.h"
#include "connectionerrors.h"
#include "delayedcaller.h"
#include "recordingcopy.h"
#include "viewmodelbase.h"

#include <QAbstractItemModel>
#include <QUrl>

#include <functional>
#include <memory>

class CallsHistoryModel;
class CallsHistoryProxyModel;
class ChainSortFilterProxyModelBase;

namespace ViewModel {

// The cloud "Recents" tab of accounts whose call history the operator keeps:
// the history from the web API (all calls, the calls matching a search,
// the missed calls), further pages on demand, the count of missed calls not
// yet seen for the tab's badge, the recording of a call (service check,
// download, a copy saved where the user says), and calls from the list.
//
// Thread contract: lives in the GUI thread with its three models; every
// request is an action answering queued, with this view model as context,
// so answers for a closed page are dropped.
class CallsHistory : public Base
{
    Q_OBJECT
    Q_PROPERTY(CallsHistoryFilterPtr filter READ filter)
    Q_PROPERTY(QAbstractItemModel *model READ model CONSTANT)
    Q_PROPERTY(int modelSize READ modelSize NOTIFY modelSizeChanged)
    Q_PROPERTY(QAbstractItemModel *allCallsHistoryModel READ allCallsHistoryModel NOTIFY modelChanged)
    Q_PROPERTY(int allCallsHistoryModelSize READ allCallsHistoryModelSize CONSTANT)
    Q_PROPERTY(QAbstractItemModel *missedCallsHistoryModel READ missedCallsHistoryModel NOTIFY modelChanged)
    Q_PROPERTY(int missedCallsHistoryModelSize READ missedCallsHistoryModelSize CONSTANT)
    Q_PROPERTY(bool waiting READ waiting WRITE setWaiting NOTIFY waitingChanged)
    Q_PROPERTY(bool resultEmpty READ resultEmpty WRITE setResultEmpty NOTIFY resultEmptyChanged)
    Q_PROPERTY(bool statusReceived READ statusReceived NOTIFY recordsEnabledChanged)
    Q_PROPERTY(bool recordsEnabled READ recordsEnabled NOTIFY recordsEnabledChanged)
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY isAdminChanged)
    Q_PROPERTY(bool canFetchMore READ canFetchMore NOTIFY canFetchMoreChanged)
    Q_PROPERTY(bool callsAvailable READ callsAvailable NOTIFY callsAvailableChanged)

public:
    static constexpr int kSearchDelayMs = 400;
    // The status text of a call nobody took.
    static constexpr QStringView kNotAccepted = u"not accepted";

    // searchPause: a test's seam for the pause before a typed search.
    explicit CallsHistory(QObject *parent = nullptr, Platform::PauseSeam searchPause = {});
    ~CallsHistory() override;

    CallsHistoryFilterPtr filter() const { return m_filter; }
    QAbstractItemModel *model() const;
    int modelSize() const;
    QAbstractItemModel *allCallsHistoryModel() const;
    int allCallsHistoryModelSize() const;
    QAbstractItemModel *missedCallsHistoryModel() const;
    int missedCallsHistoryModelSize() const;
    bool waiting() const { return m_waiting; }
    void setWaiting(bool waiting);
    bool resultEmpty() const { return m_resultEmpty; }
    void setResultEmpty(bool resultEmpty);
    bool statusReceived() const { return m_statusReceived; }
    bool recordsEnabled() const { return m_recordsEnabled; }
    bool isAdmin() const { return m_isAdmin; }
    bool canFetchMore() const;
    bool callsAvailable() const { return m_callsAvailable; }

    // The desktop's save dialog unless replaced (tests answer for the user).
    void setSaveLocationAsker(RecordingCopy::Asker asker);

    bool backKeyPressed() override;

    Q_INVOKABLE void getRecordHistory(CallsHistoryFilterPtr pFilter = {}, bool resetBeforeLoad = true);
    Q_INVOKABLE void getServiceStatus(int index = -1, bool isCurrentItem = false);
    Q_INVOKABLE void getVoiceRecord(const QString &recordId);
    Q_INVOKABLE void save(const QUrl &url);
    Q_INVOKABLE void resetStatus();
    Q_INVOKABLE void enablePlayMode(bool playMode);
    using Base::trackEvent;
    Q_INVOKABLE void trackEvent(const QVariant &data);

Q_SIGNALS:
    void modelSizeChanged();
    void modelChanged();
    void waitingChanged(bool waiting);
    void resultEmptyChanged(bool resultEmpty);
    void recordsEnabledChanged(bool enabled);
    void isAdminChanged(bool isAdmin);
    void canFetchMoreChanged(bool canFetchMore);
    void callsAvailableChanged(bool available);
    void voiceRecordReceived(const QUrl &url);
    void serviceStatusRecieved(int index, bool isCurrentItem);
    void fetchStarted();
    void fetchCompleted();
    void statusError();
    void connectionError();
    void historyError();
    void recordError();
    void saveError();
    void sendMissedUnreadCallsCountChanged(int count);
    void missedModelSizeChanged();
    void hideMe();
    void backKey();
    // Emitted by the page.
    void attention2(const QString &title, const QString &text, const QString &imageURL,
                    const QVariant &actions);
    void openWebPortal(const QString &innerUrl);

public Q_SLOTS:
    void setSearchText(const QString &text);
    void missedTabVisible(bool isVisible);
    // Each request carries its own number: two quick calls dial two numbers.
    void callToNumber(const QString &number, const QVariant &details = QVariant());
    void callToSupport(const QString &supportNumber);
    void createContact(const QString &text);
    void copyToClipboard(const QString &text);

private Q_SLOTS:
    void onMissedCallsModelRowsNumberChanged();

private:
    void setCallsAvailable(bool available);
    void setExtensionNumber(const QString &extensionNumber);
    void onFetchStarted();
    void onFetchCompleted(bool canFetchMore);
    void onFetchError(ConnectionErrors::Type error);
    void countUnseenMissedCalls(const QString &lastSeenCallId);
    void saveLastSeenMissedCall(const QString &callId);

    CallsHistoryProxyModel *m_searchModel;
    ChainSortFilterProxyModelBase *m_missedModel;
    CallsHistoryModel *m_historyModel = nullptr;
    std::unique_ptr<DelayedCaller<QString>> m_searchDebouncer;
    RecordingCopy::Asker m_askSaveLocation;
    CallsHistoryFilterPtr m_filter;
    QString m_searchText;
    QString m_extensionNumber;
    bool m_waiting = true;
    bool m_resultEmpty = false;
    bool m_recordsEnabled = false;
    bool m_statusReceived = false;
    bool m_isAdmin = true;
    bool m_callsAvailable = false;
    bool m_missedTabVisible = false;
};

} // namespace ViewModel
