/*
 * Stores the number and the tags and passes both to the facade's callToNumber when the action
 * runs; the one-argument constructor uses an empty tag list.
 */
#include "makecall.h"

#include "interactor.h"

namespace Interactor::Action {

IA_MakeCall::IA_MakeCall(QString number)
    : IA_MakeCall(std::move(number), {})
{ }

IA_MakeCall::IA_MakeCall(QString number, QList<QString> tags)
    : m_number(std::move(number))
    , m_tags(std::move(tags))
{ }

void IA_MakeCall::runWithInteractor(QPointer<Interactor> &interactor)
{
    interactor->callToNumber(m_number, m_tags);
}

} // namespace Interactor::Action
