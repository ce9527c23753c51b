#pragma once

#include "contactidentity.h"
#include "viewmodelbase.h"

namespace ViewModel {

// The card of one contact: calls one of its numbers (never the user's own),
// copies a number, forwards adding and editing of address-book contacts,
// refreshes a colleague's avatar, and lets an administrator remove a
// colleague's workplace (the card closes once the server removed it).
class ContactProfile : public Base
{
    Q_OBJECT
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY isAdminChanged)
    Q_PROPERTY(bool waiting READ waiting WRITE setWaiting NOTIFY waitingChanged)

public:
    explicit ContactProfile(QObject *parent = nullptr);

    bool isAdmin() const { return m_isAdmin; }
    bool waiting() const { return m_waiting; }
    void setWaiting(bool waiting);

    bool backKeyPressed() override;

Q_SIGNALS:
    void hideMe();
    void attention(const QString &title, const QString &text, const QString &imageURL,
                   const QVariant &actions);
    void connectionError();
    void invalidOperation(const QString &message);
    void error(const QString &message);
    void attention2(const QString &title, const QString &text, const QString &imageURL,
                    const QVariant &actions);
    void isAdminChanged();
    void waitingChanged(bool waiting);
    void setDtmfs(const QString &dtmf);

public Q_SLOTS:
    void callToNumber(const QString &number, const QString &fromScreen = QString());
    void copyToClipboard(const QString &text);
    void addContact(const QString &withNumber);
    void editContact(const Model::Contacts::Identity &inIdentity);
    void updateOfficeContactAvatar(const Model::Contacts::Identity &identity);
    void removeContact(const Model::Contacts::Identity &inIdentity);
    void requestContactUpdate(const Model::Contacts::Identity &identity);

private:
    bool m_isAdmin = false;
    bool m_waiting = false;
};

} // namespace ViewModel
