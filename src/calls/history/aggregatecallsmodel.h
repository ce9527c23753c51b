#pragma once

#include "aggregatehistorymodelbase.h"
#include "callevent.h"

#include <QUrl>

// The grouped local calls: the base's groups with the call's own roles. A
// group whose newest event is no call answers nothing.
class AggregateCallsModel : public AggregateHistoryModelBase
{
    Q_OBJECT

public:
    enum CallRole {
        RoleKindImageSource = RoleEventKind + 1,
        RoleDtmf,
        RoleIsMessage,
        RoleDuration,
        // The local date of the newest call, "yyyy-MM-dd": the lists' day
        // headings (a group never spans two days).
        RoleDay,
    };
    Q_ENUM(CallRole)

    explicit AggregateCallsModel(QObject *parent = nullptr);

    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    static QUrl historyKindImageSource(CallEvent::CallKind kind);
};
