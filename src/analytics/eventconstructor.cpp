/*
 * Builds the thirteen category handlers in a fixed order. For each notification it lets every
 * handler update its episodes, then drains the episodes that handler queued. It emits their
 * records oldest first, adding the current account's personal account when there is a current
 * account.
 */
#include "eventconstructor.h"

#include "accountsmodel.h"
#include "event.h"
#include "eventfactory.h"
#include "eventhandler.h"
#include "eventobject.h"

namespace {
constexpr int kHandlerCount = 13;
} // namespace

EventConstructor::EventConstructor(QObject *parent, AccountsModel &accounts)
    : QObject(parent)
    , m_accounts(accounts)
{
    // The handlers' order fixes their prototypes' numbers, and with them the
    // settings keys that remember which events were already seen.
    Event::restartIdSequence();
    // Numbers 1 to 13 match the factory's cases; an unknown number yields null, which addHandler
    // drops.
    for (int number = 1; number <= kHandlerCount; ++number)
        addHandler(makeEventHandler(number));
}

EventConstructor::~EventConstructor() = default;

void EventConstructor::addHandler(QSharedPointer<EventHandler> handler)
{
    if (handler)
        m_handlers.append(std::move(handler));
}

void EventConstructor::handle(const SimpleEventData &data)
{
    // A copy, so a handler added while a record is being emitted does not change this loop.
    const QList<QSharedPointer<EventHandler>> handlers = m_handlers;
    for (const QSharedPointer<EventHandler> &handler : handlers) {
        if (!handler->handle(data))
            continue;
        while (const QSharedPointer<EventObject> object = handler->dequeueActiveEventObject()) {
            // The empty record that dequeueEventData returns for an empty queue ends the loop.
            for (EventData record = object->dequeueEventData(); !record.isEmpty;
                 record = object->dequeueEventData()) {
                if (const auto account = m_accounts.currentItemCopy())
                    record.customValues.insert(QStringLiteral("personal_account"),
                                               account->personalAccount());
                emit eventReady(record.category, record.action, record.label, record.value,
                                record.customValues);
            }
        }
    }
}
