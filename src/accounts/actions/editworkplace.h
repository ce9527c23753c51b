#pragma once

#include "accessoractionbase.h"
#include "addworkplacefields.h"
#include "connectionerrors.h"
#include "interactormethods.h"
#include "oneoutcome.h"
#include "workplaceadminrequests.h"

class AccountsModel;
class KovWorkplacesLoader;
class WorkplacesStatusUpdater;
namespace JsonRpcApi::v2 {
class JsonRpcApi;
}

namespace Interactor::Action {

// Changes a workplace: a colleague's, for an administrator, or the user's
// own. While the own workplace is being changed the current account carries
// the updating flag; a failure clears it, a success keeps it and stores the
// editing token, which the status updater then follows. The password test
// is off for the own workplace; a form without a password then sends the
// account's, read on the worker thread so that it never reaches QML.
//
// Ends with exactly one outcome, as IA_AddWorkplace.
class IA_EditWorkplace
    : public MultipleAccessorActionBase<JsonRpcApi::v2::JsonRpcApi, KovWorkplacesLoader, AccountsModel,
                                        EditAccount::Method, WorkplacesStatusUpdater>
{
    Q_OBJECT

public:
    IA_EditWorkplace(const QString &workplaceId, const QString &login, const QString &password,
                     const QString &name, const QString &position, const QString &extension,
                     const QString &definedNumber, bool passwordChecksEnabled);

Q_SIGNALS:
    void success();
    void validationErrors(AddWorkplaceFieldsErrors errors);
    void error(ConnectionErrors::Type error);

protected:
    void execute() override;

private:
    enum class OwnWorkplaceChange { Mark, Token };
    // Records the change on the current account when the edited workplace
    // is the user's own; true then.
    bool updateOwnWorkplace(OwnWorkplaceChange change, const QVariant &value);
    // The form's password, or the account's for the own workplace's form.
    QString passwordToSend() const;
    void fail(ConnectionErrors::Type type);

    const QString m_workplaceId;
    const JsonRpcApi::v2::WorkplaceForm m_form;
    const bool m_passwordChecksEnabled;
    OneOutcome m_end;
};

} // namespace Interactor::Action
