/*
 * Passes the digits as given to the facade's sendDtmf; this action checks no setting.
 */
#include "dtmfsender.h"

#include "interactor.h"

namespace Interactor::Action {

IA_DtmfSender::IA_DtmfSender(QString digits)
    : m_digits(std::move(digits))
{ }

void IA_DtmfSender::runWithInteractor(QPointer<Interactor> &interactor)
{
    interactor->sendDtmf(m_digits);
}

} // namespace Interactor::Action
