/*
 * Declares the per-number blacklist view model that pages drive through its invokable methods;
 * loadBlacklist sets the number each later removal uses, and busy plus the three network-error
 * signals report how each request ended.
 */
#pragma once

#include "viewmodelbase.h"

#include <QAbstractItemModel>

class BlacklistNumbersModel;

namespace ViewModel {

// The blacklist of one of the company's numbers: its masks, removed one by
// a swipe or several chosen at once. The page starts busy until it names its
// number.
class BlacklistForNumber : public Base
{
    Q_OBJECT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QAbstractItemModel *blacklistModel READ blacklistModel NOTIFY blacklistModelChanged)

public:
    explicit BlacklistForNumber(QObject *parent = nullptr);

    bool busy() const { return m_busy; }
    QAbstractItemModel *blacklistModel() const;
    void setBusy(bool busy);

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
    void networkErrorLoadBlacklist(int error, const QString &message);
    void networkErrorRemoveMask(int error, const QString &message, const QString &mask);
    void networkErrorRemoveSelected(int error, const QString &message);

public:
    Q_INVOKABLE void loadBlacklist(const QString &number);
    Q_INVOKABLE void selectMask(const QString &mask);
    Q_INVOKABLE void removeMask(const QString &mask);
    Q_INVOKABLE void removeSelected();
    Q_INVOKABLE void trackEvent(const QVariant &data);

private:
    void track(const QStringList &event);

    // A child created once and never replaced, so blacklistModel always returns the same model.
    BlacklistNumbersModel *const m_blacklist;
    // Empty until loadBlacklist; both removal requests send it.
    QString m_number;
    bool m_busy = false;
};

} // namespace ViewModel
