/*
 * Emits the configurator's current noise suppression mode unchanged through nsMode(), once per
 * run.
 */
#include "getnoisesuppression.h"

#include "phoneconfigurator.h"

namespace Interactor::Action {

void IA_GetNoiseSuppression::execute()
{
    emit nsMode(service<PhoneConfigurator>().GetNoiseSuppressionMode());
}

} // namespace Interactor::Action
