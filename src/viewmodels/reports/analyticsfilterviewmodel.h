#pragma once

#include "analyticsfilterdata.h"
#include "viewmodelbase.h"

#include <QAbstractItemModel>
#include <QString>
#include <QVariant>

class DrumListModel;

namespace ViewModel {

// The filter of the reports: the period of the counts, the period of the
// plot and, for an administrator, one workplace. The reports page hands its
// filter over; reading `filter` writes the pickers' choice into that same
// object. Each period picked is stored at once, applied or not.
class AnalyticsFilter : public Base
{
    Q_OBJECT
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY isAdminChanged)
    Q_PROPERTY(QString dateRange READ dateRange WRITE setDateRange NOTIFY dateRangeChanged)
    Q_PROPERTY(bool countDeleted READ countDeleted WRITE setCountDeleted NOTIFY countDeletedChanged)
    Q_PROPERTY(AnalyticsFilterDataPtr filter READ filter WRITE setFilter)
    Q_PROPERTY(QAbstractItemModel *workplaceModel READ workplaceModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *dateRangeModel READ dateRangeModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *dynamicsRangeModel READ dynamicsRangeModel CONSTANT)

public:
    explicit AnalyticsFilter(QObject *parent = nullptr);

    bool isAdmin() const { return m_isAdmin; }
    QString dateRange() const { return m_dateRange; }
    void setDateRange(const QString &dateRange);
    bool countDeleted() const { return m_countDeleted; }
    void setCountDeleted(bool countDeleted);
    // The held filter, rewritten from the pickers.
    AnalyticsFilterDataPtr filter() const;
    void setFilter(const AnalyticsFilterDataPtr &filter);
    QAbstractItemModel *workplaceModel() const;
    QAbstractItemModel *dateRangeModel() const;
    QAbstractItemModel *dynamicsRangeModel() const;

    bool backKeyPressed() override;

    Q_INVOKABLE void trackEvent(const QVariant &data);
    Q_INVOKABLE QString rangeName(uint rangeId) const;

Q_SIGNALS:
    void hideMe();
    void backKey();
    void attention2(const QString &title, const QString &text, const QString &imageURL,
                    const QVariant &actions);
    void dateRangeChanged(const QString &dateRange);
    void isAdminChanged(bool isAdmin);
    void countDeletedChanged(bool countDeleted);

private:
    void initWorkplaceModel();
    void initRangeModels();
    void selectHeldWorkplace();
    void updateDateRange();

    DrumListModel *m_workplaces;
    DrumListModel *m_dateRanges;
    DrumListModel *m_dynamicsRanges;
    AnalyticsFilterDataPtr m_filter;
    bool m_isAdmin = true;
    QString m_dateRange;
    bool m_countDeleted = false;
};

} // namespace ViewModel
