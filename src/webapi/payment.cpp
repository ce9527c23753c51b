/*
 * Stores the amount, moment and currency of one payment exactly as given, with no checks.
 */
#include "payment.h"

namespace JsonRpcApi {

Payment::Payment(double amount, const QDateTime &dateTime, const QString &currency)
    : m_amount(amount)
    , m_dateTime(dateTime)
    , m_currency(currency)
{ }

} // namespace JsonRpcApi
