#pragma once

#include "accountbase.h"
#include "contactidentity.h"
#include "viewmodelbase.h"

#include <QString>
#include <QVariant>

namespace ViewModel {

// The call buttons of an expanded row of a contact list: calls one of the
// contact's numbers, or the first number of a contact given by identity, and
// refuses the user's own number. Each request carries its own number, so two
// quick taps dial the two numbers tapped.
class ListDelegateExtension : public Base
{
    Q_OBJECT

public:
    explicit ListDelegateExtension(QObject *parent = nullptr);

    // Whether `number` reaches the account itself: its SIP login, its
    // extension, or its client number in any writing.
    static bool isOwnNumber(const QString &number, const Model::Accounts::Base &account);

Q_SIGNALS:
    void activationError(const QString &title, const QString &text, int type = 0);
    // The digits to send once the call is connected (after the number's comma).
    void setDtmfs(const QString &dtmf);

public Q_SLOTS:
    void callToNumber(const QString &number, const QVariant &details);
    void callByIdentity(const Model::Contacts::Identity &contactIdentity, const QVariant &details);

private:
    void callUnlessOwn(const QString &number, const QStringList &tags,
                       const Model::Accounts::AccountConstPtr_t &account);
};

} // namespace ViewModel
