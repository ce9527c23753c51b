/*
 * Serves the grouped local calls. It takes the base's groups, read under the base's lock, and
 * answers the call roles from each group's newest event. The remaining roles fall through to
 * AggregateHistoryModelBase::data. Image sources are fixed resource URLs, one per call kind.
 */
#include "aggregatecallsmodel.h"

#include "callslog.h"

#include <QReadLocker>

AggregateCallsModel::AggregateCallsModel(QObject *parent)
    : AggregateHistoryModelBase(new AggregateCreatorsAlgorithms::CallsCreator, parent)
{ }

QVariant AggregateCallsModel::data(const QModelIndex &index, int role) const
{
    QReadLocker lock(locker());
    const auto &groups = getAggregateEvents();
    // Rows outside the list, such as row 2 of a two-group list, answer an invalid QVariant.
    if (!index.isValid() || index.row() < 0 || index.row() >= groups.size())
        return {};
    // Each role of a row shows the group's newest call; older calls of the group only add to its
    // count.
    const HistoryEventConstPtr_t newest = groups.at(index.row())->getLastEvent();
    const auto *call = qobject_cast<const CallEvent *>(newest.data());
    if (!call)
        return {};
    switch (role) {
    case RoleEventKind:
        // Overrides the base's answer with the same kind as an int.
        return int(call->callKind());
    case RoleKindImageSource:
        return historyKindImageSource(call->callKind());
    case RoleDtmf:
        return call->dtmf();
    case RoleIsMessage:
        // Rows here are calls, so this is always false.
        return false;
    case RoleDuration:
        return call->duration();
    case RoleDay:
        // Converted to local time before the date is taken, so the day follows the user's clock,
        // not the stored zone.
        return call->time().toLocalTime().date().toString(Qt::ISODate);
    default:
        return AggregateHistoryModelBase::data(index, role);
    }
}

QHash<int, QByteArray> AggregateCallsModel::roleNames() const
{
    QHash<int, QByteArray> names = AggregateHistoryModelBase::roleNames();
    names.insert(RoleKindImageSource, QByteArrayLiteral("kind_image_source"));
    names.insert(RoleDtmf, QByteArrayLiteral("dtmf"));
    names.insert(RoleIsMessage, QByteArrayLiteral("is_message"));
    names.insert(RoleDuration, QByteArrayLiteral("duration"));
    names.insert(RoleDay, QByteArrayLiteral("day"));
    return names;
}

QUrl AggregateCallsModel::historyKindImageSource(CallEvent::CallKind kind)
{
    switch (kind) {
    case CallEvent::Missed:
        return QUrl(QStringLiteral("qrc:/resources/images/history/call-in2_active.png"));
    case CallEvent::Received:
        return QUrl(QStringLiteral("qrc:/resources/images/history/call-in_active.png"));
    case CallEvent::Dialed:
        return QUrl(QStringLiteral("qrc:/resources/images/history/call-out_active.png"));
    }
    // Reached only for a kind other than the three handled above; the view then gets an empty URL.
    qCWarning(lcCalls) << "No image for event kind: " << int(kind);
    return {};
}
