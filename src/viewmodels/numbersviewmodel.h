#pragma once

#include "viewmodelbase.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QJsonArray>
#include <QString>
#include <QVariant>

class PurchasedNumbersModel;
class QSortFilterProxyModel;

namespace ViewModel {

// The customer company's own numbers, split into landline, toll-free and
// mobile lists over one list of all of them; scheduling a number's deletion,
// taking it back, and the way to buy a number of each kind.
class Numbers : public Base
{
    Q_OBJECT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool reloadingNumbers READ reloadingNumbers NOTIFY reloadingNumbersChanged)
    Q_PROPERTY(QAbstractItemModel *allNumbersModel READ allNumbersModel NOTIFY modelChanged)
    Q_PROPERTY(QAbstractItemModel *landlineModel READ landlineModel NOTIFY modelChanged)
    Q_PROPERTY(QAbstractItemModel *mobileModel READ mobileModel NOTIFY modelChanged)
    Q_PROPERTY(QAbstractItemModel *tollFreeModel READ tollFreeModel NOTIFY modelChanged)
    Q_PROPERTY(bool showMobileNumbers READ showMobileNumbers NOTIFY showMobileNumbersChanged)
    Q_PROPERTY(bool customerBlocked READ customerBlocked NOTIFY customerBlockedChanged)
    // The last list request failed: the lists still show what they held
    // before, which may be nothing, and the page says so instead of
    // pretending the company has no numbers.
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY loadFailedChanged)

public:
    explicit Numbers(QObject *parent = nullptr);

    bool backKeyPressed() override;

    bool busy() const { return m_busy; }
    bool reloadingNumbers() const { return m_reloading; }
    QAbstractItemModel *allNumbersModel() const;
    QAbstractItemModel *landlineModel() const;
    QAbstractItemModel *mobileModel() const;
    QAbstractItemModel *tollFreeModel() const;
    bool showMobileNumbers() const { return m_showMobileNumbers; }
    bool customerBlocked() const { return m_customerBlocked; }
    bool loadFailed() const { return m_loadFailed; }

    Q_INVOKABLE void deleteNumber(const QString &number);
    Q_INVOKABLE void restoreNumber(const QString &number, const QString &numberType);
    Q_INVOKABLE void updateDescriptionForNumber(const QString &number, const QString &description);
    Q_INVOKABLE void updateNumberInfo(const QVariant &numberInfo);
    Q_INVOKABLE void loadNumbers();
    Q_INVOKABLE void buyTollFreeNumber();
    Q_INVOKABLE void buyLandlineNumber();
    Q_INVOKABLE void buyMobileNumber();
    Q_INVOKABLE void trackEvent(const QVariant &data);

    // When a deleted number's deletion is due: the first day of the month
    // after now, at midnight local time, in seconds since the epoch.
    static qint64 deletionTimeAfter(const QDateTime &now);

Q_SIGNALS:
    void hideMe();
    void backKey();
    void attention2(const QString &title, const QString &text, const QString &imageURL,
                    const QVariant &actions);
    void modelChanged();
    void busyChanged(bool busy);
    void reloadingNumbersChanged(bool reloadingNumbers);
    void showMobileNumbersChanged(bool showMobileNumbers);
    void openNumberCard(const QVariant &numberInfo, const QVariant &callback);
    void numbersReloaded();
    void customerBlockedChanged();
    void deletingDefinedNumber();
    void loadFailedChanged(bool loadFailed);

private:
    QSortFilterProxyModel *numbersOfType(const QString &type);
    void listReceived(const QJsonArray &numbers);
    void listFailed();
    void setBusy(bool busy);
    void setReloading(bool reloading);
    void setLoadFailed(bool failed);
    void setShowMobileNumbers(bool show);
    void setCustomerBlocked(bool blocked);

    PurchasedNumbersModel *m_numbers;
    QSortFilterProxyModel *m_landline;
    QSortFilterProxyModel *m_mobile;
    QSortFilterProxyModel *m_tollFree;
    bool m_busy = false;
    bool m_reloading = false;
    bool m_showMobileNumbers = false;
    bool m_customerBlocked = false;
    bool m_loadFailed = false;
};

} // namespace ViewModel
