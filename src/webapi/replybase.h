#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>

#include <functional>

class QNetworkReply;

namespace JsonRpcApi::v2 {

// Reads the answer to one call and turns it into typed result signals or one
// error. Every answer ends in finished() (after the reply class's own result
// signals) or in error(); never both. Reply classes report unusable data by
// throwing std::runtime_error from readResult, or through reportError(). A
// reply class with an error signal of its own (field errors of a form) calls
// endWithOwnError() before emitting it: the call ends there, without the
// base's error() and without finished().
class ReplyBase : public QObject
{
    Q_OBJECT

public:
    // Decides whether an error ends the call: returns true when the sender
    // takes the error over (it sends the call again), so callers never see it.
    using ErrorInterceptor = std::function<bool(int code, const QString &message)>;

    ReplyBase();
    ~ReplyBase() override;

    virtual void readResult(const QJsonObject &result);
    virtual void readResult(const QJsonArray &result);
    virtual void readError(const QJsonObject &error);
    virtual bool isWholeObjectReply() const { return false; }

    void process(QNetworkReply *pReply);
    static bool checkSuccess(const QJsonObject &object);

    void setErrorInterceptor(ErrorInterceptor interceptor);
    // Told when the reply class ends the call with an error of its own.
    void setOwnErrorHandler(std::function<void()> handler);
    // Ends the call with an error that no sender takes over.
    void fail(int code, const QString &message);

Q_SIGNALS:
    void finished();
    void error(int code, const QString &message);
    void requestNotAvailable();
    void networkNotAccessible();

public Q_SLOTS:
    void onNetworkProcessFinished(QNetworkReply *pReply);
    void onNetworkProcessNotFinished(QNetworkReply *pReply);
    void onNetworkRequestNotAvailable();

protected:
    // Every error of an answer goes through here.
    void reportError(int code, const QString &message);
    // The answer is an error that the reply class announces through a signal
    // of its own, right after this call.
    void endWithOwnError();

private:
    void readResultMember(const QJsonValue &result);
    // A failure of the network layer, as callers read its code.
    void reportNetworkFailure(QNetworkReply *pReply);

    ErrorInterceptor m_errorInterceptor;
    std::function<void()> m_ownErrorHandler;
    bool m_answerFailed = false;
};

// The reply of a method that needs the token: an answer that says the token is
// invalid becomes tokenExpired(), which the sender turns into a new token and
// a resend.
class SecureReplyBase : public ReplyBase
{
    Q_OBJECT

public:
    void readError(const QJsonObject &error) override;
    static bool isTokenInvalidError(const QJsonObject &error);

Q_SIGNALS:
    void tokenExpired();

protected:
    // For methods whose callers act on the server's own words: error(code,
    // message) with the error's "message" unchanged. A refused token still
    // goes to tokenExpired(), so the call is sent again with a new one.
    void readErrorAsServerWrote(const QJsonObject &error);
};

class SecureReplyBaseWithResult : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void success();
};

class SecureSuccessReply : public SecureReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void succeeded();
    void failed();
};

class UnsecureSuccessReply : public ReplyBase
{
    Q_OBJECT

public:
    void readResult(const QJsonObject &result) override;
    using ReplyBase::readResult;

Q_SIGNALS:
    void succeeded();
    void failed();
};

} // namespace JsonRpcApi::v2
