#pragma once

#include <QObject>

// The receiver of one web request's reply connections, for the services and
// actions that must end every request with exactly one outcome.
//
// A handler that reaches an outcome calls end(); the context is then deleted
// from the event loop, which cuts every connection made with it. Answers the
// reply handlers do not see — no network (the reply only says
// networkNotAccessible()) or a reply deleted without an answer — reach the
// callback given to watchUnanswered(), once, unless a handler ended first.
class RequestContext : public QObject
{
public:
    enum class Unanswered {
        NoNetwork,
        ReplyGone,
    };

    explicit RequestContext(QObject *parent)
        : QObject(parent)
    { }

    // Idempotent; true when this call ended the request.
    bool end()
    {
        if (m_ended)
            return false;
        m_ended = true;
        deleteLater();
        return true;
    }

    bool ended() const { return m_ended; }

    // Reply is a ReplyBase of the web API client.
    template<typename Reply, typename Callback> void watchUnanswered(Reply *reply, Callback onUnanswered)
    {
        if (!reply) {
            // Sent nowhere: the outcome follows from the event loop, as any.
            QMetaObject::invokeMethod(
                this,
                [this, onUnanswered] {
                    if (end())
                        onUnanswered(Unanswered::ReplyGone);
                },
                Qt::QueuedConnection);
            return;
        }
        connect(reply, &Reply::networkNotAccessible, this, [this, onUnanswered] {
            if (end())
                onUnanswered(Unanswered::NoNetwork);
        });
        connect(reply, &QObject::destroyed, this, [this, onUnanswered] {
            if (end())
                onUnanswered(Unanswered::ReplyGone);
        });
    }

private:
    bool m_ended = false;
};
