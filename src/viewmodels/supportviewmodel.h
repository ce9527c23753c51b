#pragma once

#include "accountbase.h"
#include "registrationstate.h"

namespace ViewModel {

// The support page: a call to the operator's help desk, the support chat
// (after a check that the network is there, with the personal account number
// on the clipboard for the chat) and, for administrators, the FAQ.
class Support : public RegistrationState
{
    Q_OBJECT
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY isAdminChanged)

public:
    explicit Support(QObject *parent = nullptr);

    bool backKeyPressed() override;
    bool isAdmin() const { return m_isAdmin; }
    QString personalAccount() const { return m_personalAccount; }

    // The current account, as the account subscription delivers it.
    void readAccount(const Model::Accounts::AccountConstPtr_t &account);

    Q_INVOKABLE void trackEvent(const QVariant &data);

Q_SIGNALS:
    void hideMe();
    void backKey();
    void attention2(const QString &title, const QString &text, const QString &imageURL,
                    const QVariant &actions);
    void isAdminChanged();
    void connectionRequestCallback(bool isConnected);

public Q_SLOTS:
    void supportCall(const QString &supportNumber);
    void copyPersonalAccountToClipboard();
    void requestConnectionState();

private:
    void requestAccount();

    bool m_isAdmin = false;
    QString m_personalAccount;
};

} // namespace ViewModel
