#pragma once

#include "contactsearchmatching.h"
#include "contacttypes.h"
#include "searchmodelbase.h"

// The visible contacts of one kind in a contact list: hidden contacts and the
// user's own workplace are left out. With a search text, a contact shows when
// one word of its display text begins with the whole text (see
// ContactSearchMatching).
//
// The filters of this family live in the thread of their source (the views'
// thread) and read it through its item-model interface; they keep the
// source's order.
class ContactsByKindModel : public SearchModelBase
{
    Q_OBJECT

public:
    ContactsByKindModel(Model::Contacts::Kinds kind, const QString &searchText, QObject *parent = nullptr);

    Model::Contacts::Kinds kind() const { return m_kind; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    // The part of the test a subclass adds to.
    bool acceptsVisibleContactOfKind(int sourceRow, const QModelIndex &sourceParent) const;

private:
    const Model::Contacts::Kinds m_kind;
};

// ContactsByKindModel for one kind fixed at compile time.
template<Model::Contacts::Kinds K> class ContactsByKindModelTemplate : public ContactsByKindModel
{
public:
    explicit ContactsByKindModelTemplate(const QString &searchText, QObject *parent = nullptr)
        : ContactsByKindModel(K, searchText, parent)
    { }
};
