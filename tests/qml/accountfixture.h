#pragma once

#include <QObject>
#include <QString>

// Hands the account and help pages' view models what their subscriptions
// would deliver: an account, a customer status, a number state. Registered
// for QML as AccountFixture in "Zel.Test" 1.0.
class AccountFixture : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // To an account page (AccountInfoViewModel) or a support page
    // (SupportViewModel): a named account of this customer created
    // daysSinceCreation days ago (negative: no creation time) with this
    // payment scheme.
    Q_INVOKABLE void deliverAccount(QObject *viewModel, bool admin, int daysSinceCreation,
                                    const QString &scheme, const QString &creditLimit = QString());
    // To an account page: the customer status and the number's state.
    Q_INVOKABLE void deliverStates(QObject *accountInfo, int customerStatus, int phoneNumberState);
};
