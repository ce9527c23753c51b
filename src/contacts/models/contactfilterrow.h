#pragma once

#include "contactidentity.h"

#include <QAbstractItemModel>
#include <QString>
#include <QStringList>

// One source row of a contact list as the filters read it: through the
// source's item-model interface, by role number.
class ContactFilterRow
{
public:
    ContactFilterRow(const QAbstractItemModel *source, int sourceRow, const QModelIndex &sourceParent);

    QString displayText() const;
    QStringList numbers() const;
    bool flag(int role) const;
    int number(int role) const;
    Model::Contacts::Identity identity() const;

private:
    QVariant value(int role) const;

    const QAbstractItemModel *const m_source;
    const QModelIndex m_index;
};
