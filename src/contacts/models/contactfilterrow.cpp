/*
 * Reads one contact row from its source model, one data() call per accessor, converting each
 * role's QVariant to the type the filters use.
 */
#include "contactfilterrow.h"

#include "contactsmodel_ref.h"

// The index is taken once, in column 0; with a null source it stays invalid.
ContactFilterRow::ContactFilterRow(const QAbstractItemModel *source, int sourceRow,
                                   const QModelIndex &sourceParent)
    : m_source(source)
    , m_index(source ? source->index(sourceRow, 0, sourceParent) : QModelIndex())
{ }

QVariant ContactFilterRow::value(int role) const
{
    // Without a source every accessor sees an empty QVariant: text and lists come back empty,
    // flags false, numbers 0.
    return m_source ? m_source->data(m_index, role) : QVariant();
}

QString ContactFilterRow::displayText() const
{
    return value(ContactsModel_ref::SearchTextRole).toString();
}

QStringList ContactFilterRow::numbers() const
{
    return value(ContactsModel_ref::ContactListNumbersRole).toStringList();
}

bool ContactFilterRow::flag(int role) const
{
    return value(role).toBool();
}

int ContactFilterRow::number(int role) const
{
    return value(role).toInt();
}

Model::Contacts::Identity ContactFilterRow::identity() const
{
    return value(ContactsModel_ref::ContactIdentityRole).value<Model::Contacts::Identity>();
}
