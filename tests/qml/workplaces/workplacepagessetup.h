#pragma once

#include "qmltestsetup.h"
#include "standinprocess.h"

#include <QObject>
#include <QTemporaryDir>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace Model::Accounts {
class Base;
}
namespace Platform {
class FakeNetworkPath;
}

// The operator stand-in behind the workplace pages: the demo company, whose
// administrator the facade's web client is signed in as. Each test may put
// faults into the company (a method's answers, the stand-in's scenario
// format) and reads what was asked. Exposed to the pages' tests as the
// context property "standIn".
class WorkplaceStandIn : public QObject
{
    Q_OBJECT

public:
    explicit WorkplaceStandIn(StandInProcess &process, QObject *parent = nullptr);

    // The same company (its token and changes go on), with these methods
    // answered as given and the others as the company does.
    Q_INVOKABLE bool answer(const QVariantMap &faults = {});
    // Answers the calls held under name; how many.
    Q_INVOKABLE int release(const QString &name);
    // The "params" of each recorded call of a method, oldest first.
    Q_INVOKABLE QVariantList paramsOf(const QString &method) const;
    // The methods called since the last answer(), oldest first.
    Q_INVOKABLE QStringList calledMethods() const;
    // Makes the signed-in account the demo administrator's own workplace.
    Q_INVOKABLE bool useOwnAccount();
    // Makes the signed-in account a demo account, which has no workplace.
    Q_INVOKABLE bool useDemoAccount();

private:
    bool editCurrentAccount(const std::function<void(Model::Accounts::Base &)> &change,
                            const std::function<bool(const Model::Accounts::Base &)> &holds);

    StandInProcess &m_process;
};

class WorkplacePagesSetup : public QObject
{
    Q_OBJECT

public:
    WorkplacePagesSetup();
    ~WorkplacePagesSetup() override;

public Q_SLOTS:
    void applicationAvailable();
    void qmlEngineAvailable(QQmlEngine *engine);
    void cleanupTestCase();

private:
    QmlTestSetup m_base;
    QTemporaryDir m_work;
    StandInProcess m_process;
    std::unique_ptr<Platform::FakeNetworkPath> m_path;
    std::unique_ptr<WorkplaceStandIn> m_standIn;
};
