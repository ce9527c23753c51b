/*
 * Calls the given Settings setter with the kept range, then emits done() once the setter returns.
 */
#include "reportsrangesetter.h"

#include "settings.h"

namespace Interactor::Action {

ReportsRangeSetter::ReportsRangeSetter(int range, Store store)
    : m_range(range)
    , m_store(store)
{ }

void ReportsRangeSetter::run(Settings &settings)
{
    (settings.*m_store)(m_range);
    emit done();
}

} // namespace Interactor::Action
