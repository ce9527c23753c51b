/*
 * Maps handler numbers to category handler classes and episode kinds to episode classes. The
 * handler numbering is the order in which the funnel builds the handlers, so it also decides the
 * numbers their prototypes get and, through them, their settings keys.
 */
#include "eventfactory.h"

#include "abouthandler.h"
#include "analyticslog.h"
#include "applicationeventhandler.h"
#include "authorizationeventhandler.h"
#include "avatarhandler.h"
#include "calleventobject.h"
#include "callseventhandler.h"
#include "conferenceeventhandler.h"
#include "conferenceeventobject.h"
#include "confirmationeventhandler.h"
#include "contactcardeventobject.h"
#include "contactcardhandler.h"
#include "controleventhandler.h"
#include "faqeventhandler.h"
#include "paymenteventhandler.h"
#include "paymenteventobject.h"
#include "phoneselectioneventhandler.h"
#include "registrationeventhandler.h"
#include "registrationeventobject.h"

QSharedPointer<EventHandler> makeEventHandler(int number)
{
    // Moving a case changes the build order. The first prototype that handler 1 adds gets number
    // 0, and each later handler continues the count from where the one before stopped, so
    // reordering shifts the uniqueness keys of every later prototype.
    switch (number) {
    case 1:
        return QSharedPointer<AuthorizationEventHandler>::create();
    case 2:
        return QSharedPointer<RegistrationEventHandler>::create();
    case 3:
        return QSharedPointer<ConfirmationEventHandler>::create();
    case 4:
        return QSharedPointer<PhoneSelectionEventHandler>::create();
    case 5:
        return QSharedPointer<ApplicationEventHandler>::create();
    case 6:
        return QSharedPointer<PaymentEventHandler>::create();
    case 7:
        return QSharedPointer<ConferenceEventHandler>::create();
    case 8:
        return QSharedPointer<FaqEventHandler>::create();
    case 9:
        return QSharedPointer<AboutHandler>::create();
    case 10:
        return QSharedPointer<ContactCardHandler>::create();
    case 11:
        return QSharedPointer<AvatarHandler>::create();
    case 12:
        return QSharedPointer<ControlEventHandler>::create();
    case 13:
        return QSharedPointer<CallsEventHandler>::create();
    default:
        qCWarning(lcAnalytics).nospace() << "Unknown EventHandler: " << number;
        return nullptr;
    }
}

QSharedPointer<EventObject> makeEventObject(int kind, const QString &name)
{
    // Kinds 1, 3, 5, 6, 7 and 8 share the plain episode; only 2, 4, 9, 10 and 11 get a subclass.
    // The FAQ handler, for instance, passes 7 and gets a plain one.
    switch (kind) {
    case 1:
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
        return QSharedPointer<EventObject>::create(name);
    case 2:
        return QSharedPointer<RegistrationEventObject>::create(name);
    case 4:
        return QSharedPointer<ConferenceEventObject>::create(name);
    case 9:
        return QSharedPointer<ContactCardEventObject>::create(name);
    case 10:
        return QSharedPointer<CallEventObject>::create(name);
    case 11:
        return QSharedPointer<PaymentEventObject>::create(name);
    default:
        qCWarning(lcAnalytics).noquote().nospace() << "Unknown event object: " << name;
        // Never null: an unknown kind still yields a plain episode, so callers need no null check.
        return QSharedPointer<EventObject>::create(name);
    }
}
