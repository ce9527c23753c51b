/*
 * Stores the id that derived call actions read back through callId().
 */
#include "callbase.h"

namespace Interactor::Action {

IA_CallBase::IA_CallBase(QString callId)
    : m_callId(std::move(callId))
{ }

} // namespace Interactor::Action
