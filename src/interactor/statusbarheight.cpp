/*
 * Reads the interactor's status bar height and signals it as result().
 */
#include "statusbarheight.h"

#include "interactor.h"

namespace Interactor::Action {

void IA_StatusBarHeight::runWithInteractor(QPointer<Interactor> &interactor)
{
    emit result(interactor->statusBarHeight());
}

} // namespace Interactor::Action
