#pragma once

#include "callhistoryfilters.h"
#include "drumlistmodel.h"
#include "viewmodelbase.h"

#include <QAbstractItemModel>
#include <QJsonArray>

namespace ViewModel {

// The filter page of the call records: edits, in place, the filter the
// records page hands over (period, searched number, employee, call type,
// service number, duration bounds). The page's choices reach the filter only
// when the page reads `filter` (on "Apply"); closing the page leaves the
// filter as it was. Lives in the GUI thread with its page.
class RecordsFilter : public Base
{
    Q_OBJECT
    Q_PROPERTY(QString dateRange READ dateRange WRITE setDateRange NOTIFY dateRangeChanged)
    Q_PROPERTY(
        QString numberToSearch READ numberToSearch WRITE setNumberToSearch NOTIFY numberToSearchChanged)
    Q_PROPERTY(int durationFrom READ durationFrom WRITE setDurationFrom NOTIFY durationFromChanged)
    Q_PROPERTY(int durationTo READ durationTo WRITE setDurationTo NOTIFY durationToChanged)
    Q_PROPERTY(int maximumDuration READ maximumDuration CONSTANT)
    Q_PROPERTY(QAbstractItemModel *callTypeModel READ callTypeModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *employeeModel READ employeeModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *serviceNumberModel READ serviceNumberModel CONSTANT)
    Q_PROPERTY(RecordsHistoryFilterPtr filter READ filter WRITE setFilter)
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY isAdminChanged)
    Q_PROPERTY(bool isZelBilling READ isZelBilling NOTIFY isZelBillingChanged)

public:
    static constexpr int kMaximumDuration = 3600;

    explicit RecordsFilter(QObject *parent = nullptr);

    bool backKeyPressed() override;

    QString dateRange() const { return m_dateRange; }
    void setDateRange(const QString &dateRange);
    QString numberToSearch() const { return m_numberToSearch; }
    void setNumberToSearch(const QString &numberToSearch);
    int durationFrom() const { return m_durationFrom; }
    void setDurationFrom(int durationFrom);
    int durationTo() const { return m_durationTo; }
    void setDurationTo(int durationTo);
    int maximumDuration() const { return kMaximumDuration; }
    QAbstractItemModel *callTypeModel() const;
    QAbstractItemModel *employeeModel() const;
    QAbstractItemModel *serviceNumberModel() const;
    // Writes the page's choices into the filter and hands it out.
    RecordsHistoryFilterPtr filter();
    void setFilter(RecordsHistoryFilterPtr filter);
    bool isAdmin() const { return m_isAdmin; }
    bool isZelBilling() const { return m_isZelBilling; }

    Q_INVOKABLE void trackEvent(const QVariant &data);

Q_SIGNALS:
    void hideMe();
    void backKey();
    void attention2(const QString &title, const QString &text, const QString &imageURL,
                    const QVariant &actions);
    void dateRangeChanged(const QString &dateRange);
    void numberToSearchChanged(const QString &numberToSearch);
    void durationFromChanged(int durationFrom);
    void durationToChanged(int durationTo);
    void isAdminChanged(bool isAdmin);
    void isZelBillingChanged(bool isZelBilling);

private:
    void fillCallTypes();
    QList<DrumListModel::Row> callTypeRows() const;
    void requestEmployees();
    void requestServiceNumbers();
    void updateCallType();
    void restoreEmployee();
    void restoreServiceNumber();
    void fillServiceNumbers(const QJsonArray &numbers);

    DrumListModel *m_callTypes = nullptr;
    DrumListModel *m_employees = nullptr;
    DrumListModel *m_serviceNumbers = nullptr;
    QString m_dateRange;
    QString m_numberToSearch;
    int m_durationFrom = 0;
    int m_durationTo = kMaximumDuration;
    bool m_isAdmin = true;
    bool m_isZelBilling = true;
    RecordsHistoryFilterPtr m_filter;
};

} // namespace ViewModel
