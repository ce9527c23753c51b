#pragma once

#include "databasecommandbasic.h"

namespace DBC_RegistrationEventsTracker {

// Keeps an account's set of registration-event bits, replacing the stored set.
class Saver : public DatabaseCommandBasic
{
    Q_OBJECT

public:
    Saver(int accountId, unsigned int events);

    void run() override;

signals:
    void saved(bool success);

private:
    int m_accountId;
    quint32 m_events;
};

} // namespace DBC_RegistrationEventsTracker
