/*
 * Static tables map each call type to the direction name the server uses and to the status codes a
 * filter of that type asks for; the lookups only read them.
 */
#include "calltypes.h"

const QMap<CallTypes::TypeId, QString> CallTypes::s_callTypes {
    {AllTypes, QString()},
    {Incoming, QStringLiteral("incoming")},
    {Outgoing, QStringLiteral("outgoing")},
    {Internal, QStringLiteral("internal")},
    {Forwarded, QStringLiteral("forwarded")},
};

const QMap<CallTypes::TypeId, QList<int>> CallTypes::s_callStatuses {
    {AllTypes, {-1}},       {Incoming, {0, 1}},        {Outgoing, {256, 257}},
    {Internal, {512, 513}}, {Forwarded, {1024, 1025}},
};

CallTypes::TypeId CallTypes::callTypeId(const QString &name)
{
    // AllTypes is skipped because its name is empty, so an empty or unknown name reaches the
    // AllTypes fallback instead of a match.
    for (auto it = s_callTypes.cbegin(); it != s_callTypes.cend(); ++it)
        if (it.key() != AllTypes && it.value() == name)
            return it.key();
    return AllTypes;
}

QString CallTypes::callTypeName(TypeId id)
{
    return s_callTypes.value(id);
}

QList<int> CallTypes::callStatuses(TypeId id)
{
    // An id not in the table gives an empty list.
    return s_callStatuses.value(id);
}
