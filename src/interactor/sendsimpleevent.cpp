#include "sendsimpleevent.h"

#include "eventconstructor.h"

namespace Interactor::Action {

IA_SendSimpleEvent::IA_SendSimpleEvent(SimpleEventData::Name name, QVariantMap values)
    : m_name(name)
    , m_values(std::move(values))
{ }

void IA_SendSimpleEvent::run(EventConstructor &constructor)
{
    // The funnel keeps nothing of the notification: a local one will do.
    const SimpleEventData notification(m_name, m_values);
    constructor.handle(notification);
}

} // namespace Interactor::Action
