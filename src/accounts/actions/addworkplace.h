#pragma once

#include "accessoractionbase.h"
#include "addworkplacefields.h"
#include "connectionerrors.h"
#include "oneoutcome.h"
#include "workplaceadminrequests.h"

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
    IA_AddWorkplace(const QString &login, const QString &password, const QString &name,
                    const QString &position, const QString &extension, const QString &definedNumber);

Q_SIGNALS:
    void success();
    void validationErrors(AddWorkplaceFieldsErrors errors);
    void error(ConnectionErrors::Type error);

protected:
    void execute() override;

private:
    void fail(ConnectionErrors::Type type);

    const JsonRpcApi::v2::WorkplaceForm m_form;
    OneOutcome m_end;
};

} // namespace Interactor::Action
