/*
 * Stores an account's registration-event bits as one account extension field and reports the
 * query's result through saved().
 */
#include "dbc_registrationeventstracker.h"

#include "accountrecord.h"
#include "databasequeries.h"

namespace DBC_RegistrationEventsTracker {

Saver::Saver(int accountId, unsigned int events)
    : m_accountId(accountId)
    , m_events(events)
{ }

void Saver::run()
{
    // m_events is a quint32, so the QVariant carries that type to the query.
    emit saved(DatabaseQueries().setAccountExtensionField(
        m_accountId, DatabaseExtensionFields::Account::RegistrationEvents, QVariant::fromValue(m_events), 0));
}

} // namespace DBC_RegistrationEventsTracker
