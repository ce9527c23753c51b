/*
 * Declares a filter whose row test adds an identity check to its base class's test.
 */
#pragma once

#include "contactsbykindmodel.h"

#include <QList>

// The contacts of ContactsByKindModel that are among the given identities.
class ContactsFilteredByIdentitiesModel : public ContactsByKindModel
{
    Q_OBJECT

public:
    // The identities are fixed for the model's life.
    ContactsFilteredByIdentitiesModel(Model::Contacts::Kinds kind,
                                      const QList<Model::Contacts::Identity> &identities,
                                      const QString &searchText, QObject *parent = nullptr);

protected:
    // Builds on the base's acceptsVisibleContactOfKind(), not on its filterAcceptsRow().
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    const QList<Model::Contacts::Identity> m_identities;
};
