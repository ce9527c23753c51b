#pragma once

#include "accessoractionbase.h"
#include "addworkplacefields.h"
#include "connectionerrors.h"
#include "webactionend.h"

class KovWorkplacesLoader;
namespace JsonRpcApi::v2 {
class JsonRpcApi;
}

namespace Interactor::Action {

// Adds a workplace to the company, for an administrator. The request is
// never sent twice: adding is not idempotent, so a lost answer ends as an
// error rather than as a second post.
//
// Ends with exactly one outcome: success() once the server added it (the
// workplace list is then reloaded); validationErrors() for a password
// outside the policy (nothing is sent) or fields the server refused;
// error() otherwise, NoNetworkError when the network failed, UnknownError
// for anything else.
class IA_AddWorkplace : public MultipleAccessorActionBase<JsonRpcApi::v2::JsonRpcApi, KovWorkplacesLoader>
{
    Q_OBJECT

public:
    IA_AddWorkplace(const QString &login, const QString &password, const QString &name, const QString &position,
                    const QString &extension, const QString &definedNumber);

Q_SIGNALS:
    void success();
    void validationErrors(AddWorkplaceFieldsErrors errors);
    void error(ConnectionErrors::Type error);

protected:
    void execute() override;

private:
    void fail(ConnectionErrors::Type type);

    const QString m_login;
    const QString m_password;
    const QString m_name;
    const QString m_position;
    const QString m_extension;
    const QString m_definedNumber;
    WebActionEnd m_end;
};

} // namespace Interactor::Action
