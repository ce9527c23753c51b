#include "registercustomer.h"

#include "accountslog.h"
#include "registrationrequests.h"
#include "send.h"

namespace Interactor::Action {

IA_RegisterCustomer::IA_RegisterCustomer(const QString &login, const QString &password,
                                         const QString &phoneNumber, const QString &checkCode,
                                         const QString &bundleName)
    : m_login(login)
    , m_password(password)
    , m_phoneNumber(phoneNumber)
    , m_checkCode(checkCode)
    , m_bundleName(bundleName)
    , m_end(this, [this](ConnectionErrors::Type failure) { emit error(failure); })
{
    setAutoDelete(false);
}

void IA_RegisterCustomer::execute()
{
    using namespace JsonRpcApi::v2;
    const QString advertisingId = service<::Interactor::AdvertisingId::Method>()();
    // No push service on the desktop: the device token stays empty and is left out.
    const QPointer<RegisterZELBCustomerReply> reply =
        send<RegisterZELBCustomer>(&service<::JsonRpcApi::v2::JsonRpcApi>(), m_login, m_password,
                                   m_phoneNumber, m_checkCode, m_bundleName, QString(), advertisingId);
    // Without its token the new customer cannot be followed or signed in: the
    // registration did not start as far as the screen can tell.
    RequestContext *context = m_end.watch(reply);
    if (!reply)
        return;
    connect(reply, QOverload<const QString &>::of(&RegisterZELBCustomerReply::finished), context,
            [this](const QString &token) {
                if (token.isEmpty()) {
                    qCWarning(lcAccounts).noquote() << Q_FUNC_INFO << "the answer has no registration token";
                    m_end.fail(ConnectionErrors::UnknownError);
                    return;
                }
                m_end.report([this, token] { emit registrationStarted(token); });
            });
    connect(reply, QOverload<int, const QMap<QString, QString> &>::of(&RegisterZELBCustomerReply::error),
            context, m_end.onFieldErrors([this](const RegisterValidationFieldsErrors &errors) {
                emit validationErrors(errors);
            }));
}

} // namespace Interactor::Action
