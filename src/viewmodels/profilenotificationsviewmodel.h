#pragma once

#include "profilenotificationmodel.h"
#include "viewmodelbase.h"

#include <QIdentityProxyModel>

namespace ViewModel {

// The profile's notification cards: lists the facade's cards behind a proxy
// and opens what a card's button asks for.
class ProfileNotifications : public Base
{
    Q_OBJECT
    Q_PROPERTY(QObject *notifyModel READ notifyModel CONSTANT)

public:
    explicit ProfileNotifications(QObject *parent = nullptr);

    QObject *notifyModel() const { return m_proxy; }
    bool backKeyPressed() override;

Q_SIGNALS:
    void hideMe();
    void backKey();
    void showChooseNumberView();
    void startAppUpdate();

public Q_SLOTS:
    // Called by the page once complete: the cards arrive as the proxy's source.
    void updateDB();
    void handleAction(int id, ProfileNotificationModel::Type, const QVariant &actionData = QVariant(0));

private:
    QIdentityProxyModel *m_proxy;
};

} // namespace ViewModel
