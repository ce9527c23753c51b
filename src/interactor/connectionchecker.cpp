/*
 * Answers currentState once: true when the network accessibility state has any bit set, false only
 * for None.
 */
#include "connectionchecker.h"

#include "networkaccessibility.h"

namespace Interactor::Action {

void IA_ConnectionChecker::run(Platform::NetworkAccessibility &networkAccessibility)
{
    emit currentState(networkAccessibility.state() != Platform::NetworkAccessibilityBits::None);
}

} // namespace Interactor::Action
