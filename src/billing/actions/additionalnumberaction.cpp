/*
 * Stores the number for sendChange(); auto-delete is off because replies outlive the run.
 */
#include "additionalnumberaction.h"

namespace Interactor::Action {

AdditionalNumberAction::AdditionalNumberAction(const QString &number)
    : m_number(number)
{
    setAutoDelete(false);
}

} // namespace Interactor::Action
