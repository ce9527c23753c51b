#pragma once

#include "familybases.h"
#include "simpleeventdata.h"

#include <QVariantMap>

namespace Interactor::Action {

// Hands one usage notification of the user interface to the usage-event
// funnel on the worker thread.
class IA_SendSimpleEvent : public EventConstructorBase
{
    Q_OBJECT

public:
    IA_SendSimpleEvent(SimpleEventData::Name name, QVariantMap values);

    SimpleEventData::Name name() const { return m_name; }

protected:
    void run(EventConstructor &constructor) override;

private:
    SimpleEventData::Name m_name;
    QVariantMap m_values;
};

} // namespace Interactor::Action
