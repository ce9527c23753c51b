/*
 * Tests the form's password when checks are on, then sends an edit request and follows its answers
 * through a RequestContext owned by the action. When the edited workplace is the current
 * account's, updateOwnWorkplace marks it updating once the request is sent and stores the returned
 * editing token on success. Every failure path clears the mark. Each change is saved through the
 * edit-account method. On success the status updater runs when the own account took the token;
 * otherwise the company workplaces are reloaded.
 */
#include "editworkplace.h"

#include "accountslog.h"
#include "accountsmodel.h"
#include "connectionerrormapping.h"
#include "contacts/requestcontext.h"
#include "errorcodes.h"
#include "kovworkplacesloader.h"
#include "send.h"
#include "workplaceadminrequests.h"
#include "workplacesstatusupdater.h"

namespace Interactor::Action {

// The fallback emits error directly, without fail(), and so touches no account.
IA_EditWorkplace::IA_EditWorkplace(const QString &workplaceId, const QString &login, const QString &password,
                                   const QString &name, const QString &position, const QString &extension,
                                   const QString &definedNumber, bool passwordChecksEnabled)
    : m_workplaceId(workplaceId)
    , m_form {login, password, name, position, extension, definedNumber}
    , m_passwordChecksEnabled(passwordChecksEnabled)
    , m_end(this, [this] {
        emit error(ConnectionErrors::UnknownError);
        m_end.end();
    })
{ }

void IA_EditWorkplace::execute()
{
    using namespace JsonRpcApi::v2;
    m_end.sent();
    // A rejected password ends here with one field error and no request sent.
    if (m_passwordChecksEnabled && !isWorkplacePasswordAccepted(m_form.password)) {
        emit validationErrors(
            {{AddWorkplaceFields::PasswordField, AddWorkplaceErrorsFields::WrongPasswordPattern}});
        m_end.end();
        return;
    }
    const QPointer<EditWorkplaceReply> reply =
        send<EditWorkplace>(&service<::JsonRpcApi::v2::JsonRpcApi>(), m_workplaceId, m_form.login,
                            passwordToSend(), m_form.name, m_form.position, m_form.extension, m_form.cli);
    // For a colleague's workplace this returns false and changes nothing; only the own account
    // gets the mark.
    updateOwnWorkplace(OwnWorkplaceChange::Mark, true);
    auto *context = new RequestContext(this);
    context->watchUnanswered(reply.data(), [this](RequestContext::Unanswered unanswered) {
        fail(unanswered == RequestContext::Unanswered::NoNetwork ? ConnectionErrors::NoNetworkError
                                                                 : ConnectionErrors::UnknownError);
    });
    connect(reply, &EditWorkplaceReply::finished, context, [this, context](const QString &editingToken) {
        context->end();
        // Example: editing the own workplace returns true here, so the status updater follows the
        // token; a colleague's workplace returns false and the list is reloaded instead.
        if (updateOwnWorkplace(OwnWorkplaceChange::Token, editingToken)) {
            service<WorkplacesStatusUpdater>().Update();
        } else {
            // The loader lives with the company list in the GUI thread.
            KovWorkplacesLoader *loader = &service<KovWorkplacesLoader>();
            QMetaObject::invokeMethod(loader, [loader] { loader->requestReloadFromNetwork(); });
        }
        emit success();
        m_end.end();
    });
    connect(reply, qOverload<int, const QMap<QString, QString> &>(&EditWorkplaceReply::error), context,
            [this, context](int code, const QMap<QString, QString> &attributes) {
                context->end();
                // Only an invalid-params answer carries field errors; any other code of this
                // overload ends as UnknownError.
                if (code != ::JsonRpcApi::ErrorCode::InvalidParams) {
                    fail(ConnectionErrors::UnknownError);
                    return;
                }
                // Clears the mark directly rather than through fail(), since the outcome here is
                // validationErrors, not error.
                updateOwnWorkplace(OwnWorkplaceChange::Mark, false);
                emit validationErrors(workplaceFieldsErrorsOf(attributes));
                m_end.end();
            });
    // The plain error overload maps its code through connectionErrorOf.
    connect(reply, qOverload<int, const QString &>(&ReplyBase::error), context,
            [this, context](int code, const QString &message) {
                context->end();
                qCDebug(lcAccounts).noquote() << "The workplace was not changed:" << code << message;
                fail(connectionErrorOf(code));
            });
}

QString IA_EditWorkplace::passwordToSend() const
{
    // With checks on, the form's password is sent as typed, even when empty; with checks off, a
    // typed password still wins.
    if (m_passwordChecksEnabled || !m_form.password.isEmpty())
        return m_form.password;
    // The own workplace's form has no password field: the operator takes
    // the workplace's password with the change, and it is the account's.
    const Model::Accounts::AccountPtr_t current = service<AccountsModel>().currentItemCopy();
    // Empty when no account is current or when the current account holds another workplace.
    return current && current->workplaceId() == m_workplaceId ? current->password() : QString();
}

bool IA_EditWorkplace::updateOwnWorkplace(OwnWorkplaceChange change, const QVariant &value)
{
    const AccountsModel &accounts = service<AccountsModel>();
    const Model::Accounts::AccountPtr_t current = accounts.currentItemCopy();
    if (!current) {
        qCDebug(lcAccounts).noquote() << Q_FUNC_INFO << "current account is null, failed to update account";
        return false;
    }
    if (current->workplaceId() != m_workplaceId)
        return false;
    // The copy is the account checked above, so the change lands on the
    // account whose workplace was edited even if another became current.
    if (change == OwnWorkplaceChange::Mark)
        current->setUpdating(value.toBool());
    else
        current->setEditingToken(value.toString());
    // The changed copy is saved at once, so the mark and the token each reach the stored account.
    service<EditAccount::Method>()(current);
    return true;
}

void IA_EditWorkplace::fail(ConnectionErrors::Type type)
{
    // The own account must not stay marked as changing after a failure.
    updateOwnWorkplace(OwnWorkplaceChange::Mark, false);
    emit error(type);
    m_end.end();
}

} // namespace Interactor::Action
