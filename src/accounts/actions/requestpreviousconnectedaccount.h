#pragma once

#include "actionbase.h"

#include <QString>

namespace Interactor::Action {

// The credentials of the last signed-in account that was not a demo (the
// stored "previousConnectedAccountId"), to fill the sign-in form: its web
// login and password, or its SIP login and SIP password when it has no web
// login. Nothing when no listed account has that id.
class IA_RequestPreviousConnectedAccount : public InteractorBase
{
    Q_OBJECT

public:
    IA_RequestPreviousConnectedAccount() = default;

Q_SIGNALS:
    void previousConnectedAccount(QString account, QString password);

protected:
    void runWithInteractor(QPointer<Interactor> &interactor) override;
};

} // namespace Interactor::Action
