#pragma once

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

// An HTTP proxy that answers every CONNECT by tunnelling to one fixed server,
// whatever host the request names. Through it a client that asks for a zone's
// real host name reaches the local stand-in and shakes hands with its
// certificate, as it would with an impostor on the way to that host.
class TunnelProxy : public QObject
{
    Q_OBJECT

public:
    explicit TunnelProxy(quint16 targetPort, QObject *parent = nullptr)
        : QObject(parent)
        , m_targetPort(targetPort)
    {
        connect(&m_server, &QTcpServer::newConnection, this, &TunnelProxy::accept);
    }

    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    quint16 port() const { return m_server.serverPort(); }
    // The "host:port" of every CONNECT seen, in order.
    QStringList targets() const { return m_targets; }

private:
    void accept()
    {
        while (QTcpSocket *client = m_server.nextPendingConnection()) {
            client->setParent(this);
            connect(client, &QTcpSocket::readyRead, this, [this, client] { readRequest(client); });
        }
    }

    void readRequest(QTcpSocket *client)
    {
        QByteArray &pending = m_pending[client];
        pending += client->readAll();
        const int end = pending.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> words = pending.left(pending.indexOf("\r\n")).split(' ');
        const QByteArray rest = pending.mid(end + 4);
        m_pending.remove(client);
        disconnect(client, &QTcpSocket::readyRead, this, nullptr);
        if (words.size() < 2 || words.at(0) != "CONNECT") {
            client->write("HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\n\r\n");
            client->disconnectFromHost();
            return;
        }
        m_targets.append(QString::fromLatin1(words.at(1)));

        auto *server = new QTcpSocket(client);
        connect(server, &QTcpSocket::connected, client, [client, server, rest] {
            client->write("HTTP/1.1 200 Connection established\r\n\r\n");
            if (!rest.isEmpty())
                server->write(rest);
        });
        connect(client, &QTcpSocket::readyRead, server,
                [client, server] { server->write(client->readAll()); });
        connect(server, &QTcpSocket::readyRead, client,
                [client, server] { client->write(server->readAll()); });
        connect(server, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
        connect(client, &QTcpSocket::disconnected, server, &QTcpSocket::disconnectFromHost);
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        server->connectToHost(QHostAddress::LocalHost, m_targetPort);
    }

    const quint16 m_targetPort;
    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QStringList m_targets;
};
