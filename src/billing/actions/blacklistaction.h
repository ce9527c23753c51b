#pragma once

#include "connectionerrors.h"
#include "errorcodes.h"
#include "familybases.h"
#include "oneoutcome.h"
#include "replybase.h"

#include <QPointer>
#include <QString>

#include <memory>

namespace Interactor::Action {

// The family of the call-blacklist actions. Each sends one request on the
// worker thread and reports exactly one outcome to its creator: its own
// success signal, or error() with the server's code and message (0 and an
// empty message without a network). It deletes itself after the report.
class BlackListAction : public SoftPhoneApiBase
{
    Q_OBJECT

public:
    BlackListAction() { setAutoDelete(false); }

Q_SIGNALS:
    void error(ConnectionErrors::Type error, int code, const QString &message);

protected:
    // reply's result signal goes to deliver; any failure of it to error().
    template<typename Reply, typename ResultSignal, typename Deliver>
    void follow(const QPointer<Reply> &reply, ResultSignal resultSignal, Deliver deliver)
    {
        const auto outcome = std::make_shared<OneOutcome>(this);
        if (!reply) {
            outcome->report([this] { fail(ConnectionErrors::UnknownError, noAnswerCode(), noAnswerText()); });
            return;
        }
        Detail::deliverResult(this, reply, resultSignal, outcome, deliver);
        // The reply's own error carries every failure of the call, the
        // server's refusal with its code and message. The server's codes
        // overlap the network layer's, so only the reply's own report of a
        // missing network counts as one.
        connect(reply, &Reply::error, this, [this, outcome](int code, const QString &message) {
            outcome->report([&] { fail(ConnectionErrors::UnknownError, code, message); });
        });
        connect(reply, &JsonRpcApi::v2::ReplyBase::networkNotAccessible, this, [this, outcome] {
            outcome->report([this] { fail(ConnectionErrors::NoNetworkError, 0, QString()); });
        });
        // A call that ends without a word must not leave the screen waiting.
        connect(reply, &QObject::destroyed, this, [this, outcome] {
            outcome->report([this] { fail(ConnectionErrors::UnknownError, noAnswerCode(), noAnswerText()); });
        });
    }

private:
    static int noAnswerCode() { return JsonRpcApi::ErrorCode::ProtocolError; }
    static QString noAnswerText() { return QStringLiteral("No answer"); }
    void fail(ConnectionErrors::Type type, int code, const QString &message)
    {
        Q_EMIT error(type, code, message);
    }
};

} // namespace Interactor::Action
