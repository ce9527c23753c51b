#pragma once

#include "callhistoryfilters.h"
#include "connectionerrors.h"
#include "recordingcopy.h"
#include "viewmodelbase.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QUrl>

#include <functional>

class RecordsHistoryModel;

namespace ViewModel {

// The company's call records with their recordings: checks the recording
// service, lists the records page by page for a filter that the filter page
// edits, fetches a recording as a local file for the page's player and saves
// a copy where the user chooses. Lives in the GUI thread with its page.
class Records : public Base
{
    Q_OBJECT
    // Read-only and without a change signal: pages read it when they open the filter.
    Q_PROPERTY(RecordsHistoryFilterPtr filter READ filter)
    Q_PROPERTY(QAbstractItemModel *model READ model CONSTANT)
    Q_PROPERTY(bool waiting READ waiting WRITE setWaiting NOTIFY waitingChanged)
    Q_PROPERTY(bool resultEmpty READ resultEmpty WRITE setResultEmpty NOTIFY resultEmptyChanged)
    Q_PROPERTY(bool statusReceived READ statusReceived NOTIFY recordsEnabledChanged)
    Q_PROPERTY(bool recordsEnabled READ recordsEnabled NOTIFY recordsEnabledChanged)
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY isAdminChanged)
    Q_PROPERTY(QString billing READ billing NOTIFY billingChanged)
    Q_PROPERTY(bool canFetchMore READ canFetchMore NOTIFY canFetchMoreChanged)

public:
    // Asks the user where to save a copy of a recording; the proposed path is
    // the recording's file name in the home folder. Empty: do not save.
    using SaveLocationAsker = RecordingCopy::Asker;

    explicit Records(QObject *parent = nullptr);

    bool backKeyPressed() override;

    RecordsHistoryFilterPtr filter() const { return m_filter; }
    QAbstractItemModel *model() const;
    bool waiting() const { return m_waiting; }
    void setWaiting(bool waiting);
    bool resultEmpty() const { return m_resultEmpty; }
    void setResultEmpty(bool resultEmpty);
    bool statusReceived() const { return m_statusReceived; }
    bool recordsEnabled() const { return m_recordsEnabled; }
    bool isAdmin() const { return m_isAdmin; }
    QString billing() const { return m_billing; }
    bool canFetchMore() const;

    // Replaces the save dialog (tests, or a page with a picker of its own).
    void setSaveLocationAsker(SaveLocationAsker asker) { m_askSaveLocation = std::move(asker); }

    Q_INVOKABLE void resetStatus();
    Q_INVOKABLE void getServiceStatus();
    Q_INVOKABLE void getVoiceRecord(const QString &recordId);
    Q_INVOKABLE void getRecordHistory(RecordsHistoryFilterPtr pFilter = {}, bool resetBeforeLoad = true);
    Q_INVOKABLE void enablePlayMode(bool playMode);
    Q_INVOKABLE void save(const QUrl &url);
    Q_INVOKABLE void trackEvent(const QVariant &data);

Q_SIGNALS:
    void hideMe();
    void backKey();
    void attention2(const QString &title, const QString &text, const QString &imageURL,
                    const QVariant &actions);
    void voiceRecordReceived(const QUrl &url);
    void recordsEnabledChanged(bool enabled);
    void resultEmptyChanged(bool resultEmpty);
    void waitingChanged(bool waiting);
    void isAdminChanged(bool isAdmin);
    void billingChanged(const QString &billing);
    void canFetchMoreChanged(bool canFetchMore);
    void statusError();
    void connectionError();
    void historyError();
    void recordError();
    void saveError();
    void fetchStarted();
    void fetchCompleted();
    void openWebPortal(const QString &innerUrl);

private:
    void requestAccount();
    void onFetchCompleted(bool canFetchMore);
    void onFetchError(ConnectionErrors::Type error);

    RecordsHistoryFilterPtr m_filter;
    RecordsHistoryModel *m_records = nullptr;
    SaveLocationAsker m_askSaveLocation;
    bool m_waiting = true;
    bool m_resultEmpty = false;
    bool m_recordsEnabled = false;
    bool m_statusReceived = false;
    bool m_isAdmin = true;
    QString m_billing;
};

} // namespace ViewModel
