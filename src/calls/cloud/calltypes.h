#pragma once

#include <QList>
#include <QMap>
#include <QString>

// The call types of the web histories: the direction names the server uses
// and the status codes a filter of one type asks for.
class CallTypes
{
public:
    enum TypeId {
        AllTypes = 0,
        Incoming = 1,
        Outgoing = 2,
        Internal = 3,
        Forwarded = 4,
    };

    CallTypes() = default;

    // The type whose name is exactly name (letter case counts); AllTypes when none is.
    static TypeId callTypeId(const QString &name);
    // Empty for an id not in the table.
    static QString callTypeName(TypeId id);
    static QList<int> callStatuses(TypeId id);

    static const QMap<TypeId, QString> s_callTypes;
    static const QMap<TypeId, QList<int>> s_callStatuses;
};
