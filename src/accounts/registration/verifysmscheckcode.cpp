/*
 * Sends the phone number and the typed code in one request. The reply's succeeded and failed
 * signals become verified(true) and verified(false). error() is left for the failures the watch
 * catches.
 */
#include "verifysmscheckcode.h"

#include "registrationrequests.h"
#include "send.h"

namespace Interactor::Action {

IA_VerifySMSCheckCode::IA_VerifySMSCheckCode(const QString &phoneNumber, const QString &checkCode)
    : m_phoneNumber(phoneNumber)
    , m_checkCode(checkCode)
    , m_end(this, [this](ConnectionErrors::Type failure) { emit error(failure); })
{
    setAutoDelete(false);
}

void IA_VerifySMSCheckCode::run(::JsonRpcApi::v2::JsonRpcApi &api)
{
    using namespace JsonRpcApi::v2;
    const QPointer<VerifySMSCheckCodeReply> reply =
        send<VerifySMSCheckCode>(&api, m_phoneNumber, m_checkCode);
    RequestContext *context =
        m_end.watchResult(reply, &VerifySMSCheckCodeReply::succeeded, [this] { emit verified(true); });
    if (reply)
        connect(reply, &VerifySMSCheckCodeReply::failed, context,
                [this] { m_end.report([this] { emit verified(false); }); });
}

} // namespace Interactor::Action
