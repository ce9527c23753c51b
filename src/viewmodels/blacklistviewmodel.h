#pragma once

#include "connectionerrors.h"
#include "viewmodelbase.h"

#include <QAbstractItemModel>

class PurchasedNumbersForBlacklistModel;
class SortFilterProxyModelByCondition;

namespace ViewModel {

// The blacklist screen. Without a number it lists the company's active
// numbers by kind, and a click opens a number's own blacklist; with a number
// (a caller from the call history) it adds that number to the blacklists of
// the numbers the user keeps selected. Mobile numbers are offered only to
// customers on credit, who have them.
class BlackList : public Base
{
    Q_OBJECT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool reloadingNumbers READ reloadingNumbers NOTIFY reloadingNumbersChanged)
    Q_PROPERTY(bool showMobileNumbers READ showMobileNumbers NOTIFY showMobileNumbersChanged)
    Q_PROPERTY(QAbstractItemModel *allNumbersModel READ allNumbersModel NOTIFY modelChanged)
    Q_PROPERTY(QAbstractItemModel *landlineModel READ landlineModel NOTIFY modelChanged)
    Q_PROPERTY(QAbstractItemModel *mobileModel READ mobileModel NOTIFY modelChanged)
    Q_PROPERTY(QAbstractItemModel *tollFreeModel READ tollFreeModel NOTIFY modelChanged)

public:
    explicit BlackList(QObject *parent = nullptr);

    bool busy() const { return m_busy; }
    bool reloadingNumbers() const { return m_reloadingNumbers; }
    bool showMobileNumbers() const { return m_showMobileNumbers; }
    QAbstractItemModel *allNumbersModel() const;
    QAbstractItemModel *landlineModel() const;
    QAbstractItemModel *mobileModel() const;
    QAbstractItemModel *tollFreeModel() const;

    void loadNumbers();
    void setBusy(bool busy);
    void setReloadingNumbers(bool reloadingNumbers);
    void setShowMobileNumbers(bool showMobileNumbers);

    bool backKeyPressed() override;

Q_SIGNALS:
    void hideMe();
    void backKey();
    void modelChanged();
    void busyChanged(bool busy);
    void reloadingNumbersChanged(bool reloadingNumbers);
    void showMobileNumbersChanged(bool showMobileNumbers);
    void blacklistModelChanged();
    void attention(const QString &title, const QString &text, const QString &imageURL,
                   const QVariant &actions);
    void networkErrorAddToBlacklist(int error, const QString &message);

public:
    Q_INVOKABLE void selectNumber(const QString &number);
    Q_INVOKABLE void editBlacklist(const QString &forNumber);
    Q_INVOKABLE void saveBlacklistMaskForSelectedNumbers(const QString &mask);
    Q_INVOKABLE void trackEvent(const QVariant &data);

private:
    void track(const QStringList &event);
    SortFilterProxyModelByCondition *numbersOfKind(const QString &kind);

    PurchasedNumbersForBlacklistModel *const m_allNumbers;
    SortFilterProxyModelByCondition *const m_landline;
    SortFilterProxyModelByCondition *const m_mobile;
    SortFilterProxyModelByCondition *const m_tollFree;
    bool m_busy = false;
    bool m_reloadingNumbers = false;
    bool m_showMobileNumbers = false;
};

} // namespace ViewModel
