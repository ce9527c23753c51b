#pragma once

#include "accessoractionbase.h"
#include "connectionerrors.h"
#include "oneoutcome.h"

#include <QString>

class AccountController;
namespace JsonRpcApi::v2 {
class JsonRpcApi;
}

namespace Interactor::Action {

// Makes number the caller number of the signed-in workplace. The server's
// yes is not the end: the account's information is read again through the
// account controller, so that the screens show the new number, and only
// then does success() follow.
//
// Ends with exactly one outcome: success(); or error(), NoNetworkError when
// the call could not be made or the network layer failed, UnknownError for
// anything else: the server refused, the account was signed out or in anew
// before its information came, or it did not come in time. An empty number
// is refused and never sent.
class IA_SetDefinedNumber : public MultipleAccessorActionBase<JsonRpcApi::v2::JsonRpcApi, AccountController>
{
    Q_OBJECT

public:
    // How long the account's information may take after the server's yes.
    static constexpr int kAccountInfoWaitMs = 30000;

    explicit IA_SetDefinedNumber(const QString &number);

    QString number() const { return m_number; }
    // For tests that do not want to wait that long.
    void setAccountInfoWaitMs(int ms) { m_accountInfoWaitMs = ms; }

Q_SIGNALS:
    void success();
    void error(ConnectionErrors::Type error);

protected:
    void execute() override;

private:
    void awaitAccountInfo();
    void succeed();
    void fail(ConnectionErrors::Type type);

    const QString m_number;
    int m_accountInfoWaitMs = kAccountInfoWaitMs;
    OneOutcome m_end;
};

} // namespace Interactor::Action
