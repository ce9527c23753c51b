#pragma once

#include "safethreadabstractlistmodel.h"

#include <QHash>
#include <QSharedPointer>
#include <QString>

class ContactInfoRequester;

// Names the contacts behind a set of contact information requesters that
// another object owns: one row per requester, with the found contact's full
// name and the requester's identity. The owner changes its hash in the
// model's thread and calls update() afterwards; the hash must outlive the
// model.
class AppealModel : public SafeThreadAbstractListModel
{
    Q_OBJECT

public:
    using Requesters = QHash<QString, QSharedPointer<ContactInfoRequester>>;

    enum Roles {
        NameRole = Qt::UserRole + 1,
        IdRole,
    };

    explicit AppealModel(const Requesters &requesters, QObject *parent = nullptr);

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = 0) const override;
    QHash<int, QByteArray> roleNames() const override;

public Q_SLOTS:
    void update();

private:
    const Requesters &m_requesters;
};
