#pragma once

#include "analyticsfilterdata.h"
#include "connectionerrors.h"
#include "viewmodelbase.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QVariant>

#include <optional>

class AnalyticsTableModel;
class DrumListModel;

namespace ViewModel {

// The call statistics of the signed-in user or, for an administrator, of the
// company or one workplace: the call counts, talk times and per-workplace
// table of one period (the chart range) and the calls per hour or day of
// another (the plot range). Both reports come from IA_GetCallAnalytics; a
// reload by pulling the page is allowed once both answers are five minutes
// old. Only the answer to the newest request of each kind is shown: an
// older one that arrives late is dropped.
class Analytics : public Base
{
    Q_OBJECT
    Q_PROPERTY(bool statsEmpty READ statsEmpty NOTIFY statsEmptyChanged)
    Q_PROPERTY(bool plotEmpty READ plotEmpty NOTIFY plotEmptyChanged)
    Q_PROPERTY(
        bool waitingForStats READ waitingForStats WRITE setWaitingForStats NOTIFY waitingForStatsChanged)
    Q_PROPERTY(bool waitingForPlot READ waitingForPlot WRITE setWaitingForPlot NOTIFY waitingForPlotChanged)
    Q_PROPERTY(QString statsError READ statsError NOTIFY statsErrorChanged)
    Q_PROPERTY(QString plotError READ plotError NOTIFY plotErrorChanged)
    Q_PROPERTY(QString totalTime READ totalTime NOTIFY totalTimeChanged)
    Q_PROPERTY(QString averageTime READ averageTime NOTIFY averageTimeChanged)
    Q_PROPERTY(int incomingCallsCount READ incomingCallsCount NOTIFY callsCountChanged)
    Q_PROPERTY(int outgoingCallsCount READ outgoingCallsCount NOTIFY callsCountChanged)
    Q_PROPERTY(int missedCallsCount READ missedCallsCount NOTIFY callsCountChanged)
    Q_PROPERTY(AnalyticsFilterDataPtr filter READ filter WRITE setFilter)
    Q_PROPERTY(QAbstractItemModel *tableModel READ tableModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *chartRangeModel READ chartRangeModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *plotRangeModel READ plotRangeModel CONSTANT)
    Q_PROPERTY(bool willRefresh READ willRefresh NOTIFY willRefreshChanged)
    Q_PROPERTY(QString refreshText READ refreshText NOTIFY willRefreshChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY captionChanged)
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY isAdminChanged)

public:
    // Reloading by pulling waits this long after the last answers.
    static constexpr int RefreshAfterSeconds = 300;

    explicit Analytics(QObject *parent = nullptr);

    bool statsEmpty() const { return m_statsEmpty; }
    bool plotEmpty() const { return m_plotEmpty; }
    bool waitingForStats() const { return m_waitingForStats; }
    bool waitingForPlot() const { return m_waitingForPlot; }
    QString statsError() const { return m_statsError; }
    QString plotError() const { return m_plotError; }
    QString totalTime() const { return m_totalTime; }
    QString averageTime() const { return m_averageTime; }
    int incomingCallsCount() const { return m_incoming; }
    int outgoingCallsCount() const { return m_outgoing; }
    int missedCallsCount() const { return m_missed; }
    AnalyticsFilterDataPtr filter() const { return m_filter; }
    // Only replaces the held filter; nothing is loaded.
    void setFilter(const AnalyticsFilterDataPtr &filter) { m_filter = filter; }
    QAbstractItemModel *tableModel() const;
    QAbstractItemModel *chartRangeModel() const;
    QAbstractItemModel *plotRangeModel() const;
    bool willRefresh() const;
    QString refreshText() const;
    QString caption() const;
    bool isAdmin() const { return m_isAdmin; }

    void setWaitingForStats(bool waiting);
    void setWaitingForPlot(bool waiting);
    // When the last counts and dynamics answers were obtained (UTC).
    void setChartUpdateTimestamp(const QDateTime &updated);
    void setPlotUpdateTimestamp(const QDateTime &updated);
    // The axis format of the plot's range.
    QString plotAxisFormat() const;

    bool backKeyPressed() override;

    // Takes the filter, when one is given, and reloads both reports.
    Q_INVOKABLE void getAnalytics(const AnalyticsFilterDataPtr &pFilter = AnalyticsFilterDataPtr());
    // Opens the reports of one workplace.
    Q_INVOKABLE void showReportForUser(const QString &workplaceId, const QString &name);
    Q_INVOKABLE void trackEvent(const QVariant &data);
    Q_INVOKABLE QString rangeName(uint rangeId) const;

Q_SIGNALS:
    void hideMe();
    void backKey();
    void attention2(const QString &title, const QString &text, const QString &imageURL,
                    const QVariant &actions);
    void waitingForStatsChanged(bool waiting);
    void waitingForPlotChanged(bool waiting);
    void statsEmptyChanged(bool statsEmpty);
    void plotEmptyChanged(bool plotEmpty);
    void statsErrorChanged(const QString &statsError);
    void plotErrorChanged(const QString &plotError);
    void totalTimeChanged(const QString &totalTime);
    void averageTimeChanged(const QString &averageTime);
    void callsCountChanged();
    // The plot's axis: its label format, its first and last step and its
    // number of ticks.
    void plotRangeChanged(const QString &format, const QDateTime &from, const QDateTime &to, int tickCount);
    // One [start, incoming, outgoing, missed] list per step; an invalid
    // value empties the plot.
    void plotDataChanged(const QVariant &plotData);
    void willRefreshChanged();
    void captionChanged();
    void isAdminChanged(bool isAdmin);
    void workplacesInitialized();

private:
    void initWorkplaces();
    void onWorkplacesInitialized();
    void onChartPicked();
    void onPlotPicked();
    void getCounts(const AnalyticsFilterDataPtr &filter);
    void getDynamic(const AnalyticsFilterDataPtr &filter);
    void onCounts(const QJsonObject &report, const QDateTime &updated);
    void onCountsError(ConnectionErrors::Type error);
    void onDynamics(const AnalyticsFilterDataPtr &filter, const QJsonObject &report,
                    const QDateTime &updated);
    void onDynamicsError(ConnectionErrors::Type error);
    void setCounts(int incoming, int outgoing, int missed);
    void setStatsEmpty(bool empty);
    void setPlotEmpty(bool empty);
    void setStatsError(const QString &error);
    void setPlotError(const QString &error);
    void announceRefreshLater();
    // The texts made here, in the language now in force.
    void retranslate();

    AnalyticsTableModel *m_table;
    DrumListModel *m_chartRange;
    DrumListModel *m_plotRange;
    AnalyticsFilterDataPtr m_filter;
    QHash<QString, QString> m_workplaceNames;
    QDateTime m_chartUpdated;
    QDateTime m_plotUpdated;
    // Each request's number; an answer to an older one is stale.
    quint64 m_countsRequest = 0;
    quint64 m_plotRequest = 0;
    bool m_statsEmpty = false;
    bool m_plotEmpty = false;
    bool m_waitingForStats = true;
    bool m_waitingForPlot = true;
    QString m_statsError;
    QString m_plotError;
    // What the shown errors report, for telling it again in another language.
    std::optional<ConnectionErrors::Type> m_statsFailure;
    std::optional<ConnectionErrors::Type> m_plotFailure;
    QString m_totalTime;
    QString m_averageTime;
    int m_incoming = 0;
    int m_outgoing = 0;
    int m_missed = 0;
    bool m_isAdmin = false;
};

} // namespace ViewModel
