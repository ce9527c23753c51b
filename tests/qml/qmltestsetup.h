#pragma once

#include <QObject>
#include <QQmlError>
#include <QStringList>

#include <memory>

class NetworkRequestLog;
class QQmlEngine;
class ViewContext;

// What every page test needs before QML runs: the program's types, the
// Material style and the root-context object "context". A page that loads
// with a QML warning (unknown property, binding loop, failed import) fails
// the run. Every address the engine fetches is in "networkRequests".
class QmlTestSetup : public QObject
{
    Q_OBJECT

public:
    QmlTestSetup();
    ~QmlTestSetup() override;

public Q_SLOTS:
    void applicationAvailable();
    void qmlEngineAvailable(QQmlEngine *engine);
    void cleanupTestCase();

private:
    void recordWarnings(const QList<QQmlError> &warnings);

    std::unique_ptr<ViewContext> m_context;
    std::unique_ptr<NetworkRequestLog> m_requests;
    QStringList m_warnings;
};
