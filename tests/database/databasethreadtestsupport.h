#pragma once

// Runs code on the database thread and waits for it, so that tests can call
// the queries where they belong and wait for posted commands to finish.

#include "databasecommandbasic.h"
#include "databasethreadservice.h"

#include <QTest>

#include <functional>

namespace DatabaseThreadTestSupport {

constexpr int kTimeoutMs = 10000;

class FunctionCommand : public DatabaseCommandBasic
{
public:
    explicit FunctionCommand(std::function<void()> body)
        : m_body(std::move(body))
    { }
    void run() override
    {
        m_body();
        emit resultReady();
    }

private:
    std::function<void()> m_body;
};

// Runs body on the database thread after every command posted before; false
// when it did not finish in time.
inline bool runOnDatabaseThread(std::function<void()> body)
{
    bool done = false;
    QObject receiver; // answers arrive queued, behind every earlier one
    auto *command = new FunctionCommand(std::move(body));
    QObject::connect(command, &DatabaseCommandBasic::resultReady, &receiver, [&done] { done = true; });
    DatabaseThreadService::instanceExecuteCommand(command);
    return QTest::qWaitFor([&done] { return done; }, kTimeoutMs);
}

// Waits until every command posted before has run.
inline bool settle()
{
    return runOnDatabaseThread([] {});
}

} // namespace DatabaseThreadTestSupport
