/*
 * Sends the whole registration form for checking in one request. Its finished signal counts as
 * success, and its field-error signal carries the refusals. Both report through m_end, which keeps
 * only the first.
 */
#include "validateregistercustomer.h"

#include "registrationrequests.h"
#include "send.h"

namespace Interactor::Action {

IA_ValidateRegisterCustomer::IA_ValidateRegisterCustomer(const QString &name, const QString &login,
                                                         const QString &password, const QString &phoneNumber,
                                                         const QString &checkCode)
    : m_name(name)
    , m_login(login)
    , m_password(password)
    , m_phoneNumber(phoneNumber)
    , m_checkCode(checkCode)
    , m_end(this, [this](ConnectionErrors::Type failure) { emit error(failure); })
{
    setAutoDelete(false);
}

void IA_ValidateRegisterCustomer::run(::JsonRpcApi::v2::JsonRpcApi &api)
{
    using namespace JsonRpcApi::v2;
    const QPointer<ValidateZELBCustomerReply> reply =
        send<ValidateZELBCustomer>(&api, m_name, m_login, m_password, m_phoneNumber, m_checkCode);
    // The base's finished, not a typed success, counts as validated. Whichever of finished and the
    // field errors is reported first is the outcome; m_end drops the other.
    RequestContext *context = m_end.watchResult(reply, &ReplyBase::finished, [this] { emit validated(); });
    if (reply)
        connect(reply, QOverload<int, const QMap<QString, QString> &>::of(&ValidateZELBCustomerReply::error),
                context, m_end.onFieldErrors([this](const RegisterValidationFieldsErrors &errors) {
                    emit validationErrors(errors);
                }));
}

} // namespace Interactor::Action
