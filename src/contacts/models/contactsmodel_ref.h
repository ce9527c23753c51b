#pragma once

#include "abstractcontactsloader.h"
#include "contactbase.h"
#include "safethreadabstractlistmodel.h"

#include <QSet>

// A list of contacts filled by its loader, which it owns. Lives in the thread
// of its views; changes asked for from another thread run there (see
// SafeThreadAbstractItemModel), queries are safe from any thread.
class ContactsModel_ref : public SafeThreadAbstractListModel
{
    Q_OBJECT

public:
    // What a list holds; the union picks its member models by it.
    enum Type {
        Main = 0,
        Workplaces = 4,
        ServiceContacts = 6,
    };
    Q_ENUM(Type)

    enum Roles {
        IdentityRole = Qt::UserRole + 100,
        FullNameRole,
        PositionRole,
        MainNumberRole,
        NumbersRole,
        KindRole,
        IsKovRole,
    };

    // Takes the loader as its child and follows its every reload.
    ContactsModel_ref(AbstractContactsLoader *loader, Type type, QObject *parent = nullptr);

    Type type() const { return m_type; }
    AbstractContactsLoader *loader() const { return m_loader; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    Model::Contacts::ContactPtrList_t contacts() const;
    Model::Contacts::ContactPtr_t contactByIdentity(const Model::Contacts::Identity &identity) const;
    Model::Contacts::ContactPtr_t contactByNumber(const PhoneNumberString &number) const;

    // False when a contact of that identity is already listed.
    bool add(const Model::Contacts::ContactPtr_t &contact);
    bool deleteContact(const Model::Contacts::Identity &identity);
    // Replaces the listed contact of the same identity; false when none.
    bool updateContact(const Model::Contacts::ContactPtr_t &contact);

public Q_SLOTS:
    void reload();

Q_SIGNALS:
    // Contacts a reload brought that the list did not hold before; the
    // first fill announces nothing.
    void newContactsDetected(const Model::Contacts::ContactPtrList_t &contacts);

private:
    void onReloaded(const Model::Contacts::ContactPtrList_t &contacts);
    // The caller holds the lock.
    int rowOf(const Model::Contacts::Identity &identity) const;

    AbstractContactsLoader *const m_loader;
    const Type m_type;
    Model::Contacts::ContactPtrList_t m_contacts;
    bool m_filled = false;
};
