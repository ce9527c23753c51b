/*
 * Defines the payment funnel's four events and when a payment episode starts and ends. An episode
 * starts on PaymentStarted only while none is live, and it ends on PaymentClosed. Of its events,
 * "init" is recorded at creation, "try" also stores the tried amount in the episode, and "success"
 * and "abort" fire on their notification names.
 */
#include "paymenteventhandler.h"

#include "analyticslog.h"
#include "event.h"
#include "eventfactory.h"
#include "notificationvalues.h"
#include "paymenteventobject.h"

#include <QCoreApplication>

using namespace NotificationValues;

namespace {

const QString kPaymentCategory = QStringLiteral("Payment");

class PaymentInitiatedEvent : public CreateEvent
{
public:
    EventData data(EventObject *object) override { return record(object, QObject::tr("init"), false); }
};

// Keeps the amount in the episode; no record carries it.
class PaymentTryEvent : public Event
{
public:
    bool isReady(EventObject *object, const SimpleEventData &notification) override
    {
        if (notification.name() != SimpleEventData::PaymentTry)
            return false;
        // If the episode is not a PaymentEventObject, no amount is stored, but the event still
        // fires.
        if (auto *payment = dynamic_cast<PaymentEventObject *>(object)) {
            // A missing "amount" gives 0, stored as 0 roubles.
            const int amount = intValue(notification, QStringLiteral("amount"), 0);
            payment->setMoney(Money(double(amount), Money::RUB));
        }
        return true;
    }
    EventData data(EventObject *object) override { return record(object, QObject::tr("try"), false); }
};

class PaymentSuccessEvent : public NamedEvent
{
public:
    PaymentSuccessEvent()
        : NamedEvent(SimpleEventData::PaymentSuccessed)
    { }
    EventData data(EventObject *object) override { return record(object, QObject::tr("success"), false); }
};

class PaymentAbortEvent : public NamedEvent
{
public:
    PaymentAbortEvent()
        : NamedEvent(SimpleEventData::PaymentAborted)
    { }
    EventData data(EventObject *object) override { return record(object, QObject::tr("abort"), false); }
};

} // namespace

PaymentEventHandler::PaymentEventHandler()
{
    addEvent(QSharedPointer<PaymentInitiatedEvent>::create());
    addEvent(QSharedPointer<PaymentTryEvent>::create());
    addEvent(QSharedPointer<PaymentSuccessEvent>::create());
    addEvent(QSharedPointer<PaymentAbortEvent>::create());
}

QSharedPointer<EventObject> PaymentEventHandler::createEventObject(const SimpleEventData &notification)
{
    // A second PaymentStarted while an episode is live is ignored.
    if (notification.name() != SimpleEventData::PaymentStarted || !eventObjects.isEmpty())
        return nullptr;
    return makeEventObject(11, kPaymentCategory);
}

QSharedPointer<EventObject> PaymentEventHandler::destroyEventObject(const SimpleEventData &notification)
{
    if (notification.name() != SimpleEventData::PaymentClosed || eventObjects.isEmpty())
        return nullptr;
    // Even with several live episodes, only the oldest one is ended, after the critical log.
    if (eventObjects.size() > 1)
        qCCritical(lcAnalytics).noquote() << "eventObjects().size() > 0";
    return oldestEventObject();
}
