#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <functional>

class RequestContext;
namespace Model::Accounts {
class Base;
}
namespace JsonRpcApi::v2 {
class JsonRpcApi;
class ReplyBase;
} // namespace JsonRpcApi::v2

// Keeps the signed-in user's own avatar (the current account's icon and the
// server's fingerprint of it) in step with the web API. It never changes the
// shared account: every change goes to a copy handed to the account editor.
//
// Every synchronisation that Request() starts ends with exactly one
// requested() or requestError(), also when the network is gone or a reply
// never comes, unless a later Request() or resetLoading() drops it first.
//
// Lives on the interactor's worker thread; requests are sent from it and
// answered on it.
class AccountAvatarManager : public QObject
{
    Q_OBJECT

public:
    using CurrentAccount = std::function<QSharedPointer<const Model::Accounts::Base>()>;
    using AccountEditor = std::function<void(QSharedPointer<Model::Accounts::Base>)>;

    AccountAvatarManager(QObject *parent, CurrentAccount currentAccount, AccountEditor editAccount,
                         JsonRpcApi::v2::JsonRpcApi &api);

    // False once the back end has said it offers no avatars; true again when
    // the back end changes.
    bool isEnabled() const { return m_enabled; }
    QString backendApi() const { return m_backendApi; }

public Q_SLOTS:
    // Starts a synchronisation, dropping any still running; false when none
    // could start (avatars off, or no current account).
    bool Request();

Q_SIGNALS:
    void requested();
    void updated();
    void requestError(int iErr);
    // Abandons every request in flight: emitted at each change of
    // authorisation, so no answer meant for another sign-in is written.
    void resetLoading();

private:
    // The server's picture and fingerprint into the account.
    void getAvatar();
    // Whether the server's fingerprint is still the account's.
    void checkAvatar();
    // The account's picture, which the server does not know yet.
    void uploadAvatar();

    // The context of one request's reply connections: gone once one of its
    // handlers ran or the requests in flight were dropped. An answer that
    // never comes ends the synchronisation with requestError().
    RequestContext *newRequestContext(JsonRpcApi::v2::ReplyBase *reply);
    // The server no longer has the picture: neither has the account.
    void dropLocalAvatar();
    // A back end that lacks the method is not asked again.
    void disableWhenMissing(JsonRpcApi::v2::ReplyBase *reply, RequestContext *context, const char *logText);
    // Writes a copy of the current account changed by change; false, and
    // nothing written, without a current account.
    template<typename Change> bool writeAccount(const char *handler, Change change);

    JsonRpcApi::v2::JsonRpcApi &m_api;
    CurrentAccount m_currentAccount;
    AccountEditor m_editAccount;
    QString m_backendApi;
    bool m_enabled = true;
};
