#pragma once

#include "profilenotificationmodel.h"
#include "viewmodelbase.h"

#include <QVariant>

class QIdentityProxyModel;

namespace ViewModel {

// The profile's notification cards: the list the page shows, and the button
// of a card, which opens the card's page and for some kinds dismisses the
// card for good (the welcome and battery cards on the account, the feature
// card through the last version seen, a colleague's card by its id).
class ProfileNotifications : public Base
{
    Q_OBJECT
    Q_PROPERTY(QObject *notifyModel READ notifyModel CONSTANT)

public:
    explicit ProfileNotifications(QObject *parent = nullptr);

    bool backKeyPressed() override;
    QObject *notifyModel() const;

Q_SIGNALS:
    void hideMe();
    void backKey();
    void showChooseNumberView();
    void startAppUpdate();

public Q_SLOTS:
    void updateDB();
    void handleAction(int id, ProfileNotificationModel::Type type, const QVariant &actionData);
    void handleAction(int id, ProfileNotificationModel::Type type) { handleAction(id, type, QVariant(0)); }

private:
    void requestCurrentAccount();

    QIdentityProxyModel *m_notifyModel;
    bool m_isAdmin = false;
};

} // namespace ViewModel
