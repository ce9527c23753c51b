/*
 * Packs a message text into a hash under one fixed key and puts it back onto a message event; also
 * picks the unseen incoming messages out of a list.
 */
#include "historyeventalgorithms.h"

#include "messageevent.h"

namespace HistoryEventAlgorithms {

namespace {
const QString kMessageKey = QStringLiteral("MSG_MESSAGE");
}

QVariantHash extData2Variant(const QString &text)
{
    return {{kMessageKey, text}};
}

bool variant2extDataMessage(const QVariantHash &extData, HistoryEventPtr_t &event)
{
    auto *message = qobject_cast<MessageEvent *>(event.data());
    // qobject_cast of a null pointer gives null, so a null or non-message event returns false and
    // the event is left untouched.
    if (!message || !extData.contains(kMessageKey))
        return false;
    message->setMessage(extData.value(kMessageKey).toString());
    return true;
}

QList<QSharedPointer<const HistoryEvent>>
extractNotSeenEvents(const QList<QSharedPointer<const HistoryEvent>> &events)
{
    QList<QSharedPointer<const HistoryEvent>> result;
    for (const auto &event : events) {
        const auto *message = qobject_cast<const MessageEvent *>(event.data());
        // Calls and outgoing messages are skipped whatever their seen flag.
        if (message && !message->isSeen() && message->messageKind() == MessageEvent::MessageIn)
            result.append(event);
    }
    return result;
}

} // namespace HistoryEventAlgorithms
