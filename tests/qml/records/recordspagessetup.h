#pragma once

#include "qmltestsetup.h"
#include "standinprocess.h"

#include <QJsonObject>
#include <QObject>
#include <QTemporaryDir>
#include <QVariantMap>

#include <memory>

namespace Platform {
class FakeNetworkPath;
}

// The operator stand-in behind the call-records pages, for QML: each test
// says what the web API answers and reads what was asked. Exposed to the
// pages' tests as the context property "standIn".
class RecordsStandIn : public QObject
{
    Q_OBJECT

public:
    explicit RecordsStandIn(StandInProcess &process, QObject *parent = nullptr);

    // methods: method name -> answer, or a list of answers (the stand-in's
    // scenario format); paths likewise. A token is always given out.
    Q_INVOKABLE bool answer(const QVariantMap &methods, const QVariantMap &paths = {});
    // The stand-in's address of a path, for download links.
    Q_INVOKABLE QString address(const QString &path) const;
    Q_INVOKABLE int callsOf(const QString &method) const;
    // Makes the signed-in account an administrator or not, with a billing.
    Q_INVOKABLE bool useAccount(bool administrator, const QString &billing);

private:
    StandInProcess &m_process;
};

// The pages' common setup, with the stand-in started and the facade's web
// client signed in before any page is made.
class RecordsPagesSetup : public QObject
{
    Q_OBJECT

public:
    RecordsPagesSetup();
    ~RecordsPagesSetup() override;

public Q_SLOTS:
    void applicationAvailable();
    void qmlEngineAvailable(QQmlEngine *engine);
    void cleanupTestCase();

private:
    QmlTestSetup m_base;
    QTemporaryDir m_work;
    StandInProcess m_process;
    std::unique_ptr<Platform::FakeNetworkPath> m_path;
    std::unique_ptr<RecordsStandIn> m_standIn;
};
