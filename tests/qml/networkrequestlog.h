#pragma once

#include <QMutex>
#include <QObject>
#include <QQmlNetworkAccessManagerFactory>
#include <QStringList>

// Every address the pages' QML engine asks the network for: images named in
// text drawn as rich text, for one. Pages tell "nothing was fetched" from it.
// Nothing leaves the test: every request is answered with a picture of one
// transparent pixel.
// The engine creates its access managers on its loader threads too, so the
// log takes a lock.
class NetworkRequestLog : public QObject, public QQmlNetworkAccessManagerFactory
{
    Q_OBJECT
public:
    QNetworkAccessManager *create(QObject *parent) override;

    Q_INVOKABLE int count() const;
    Q_INVOKABLE QStringList urls() const;
    Q_INVOKABLE void clear();

    void record(const QUrl &url);

private:
    mutable QMutex m_mutex;
    QStringList m_urls;
};
