#include "contactsmodel_ref.h"

#include "contactadapter4contactsmodel.h"
#include "phonenumberstring.h"

#include <QReadLocker>
#include <QWriteLocker>

using Model::Contacts::ContactPtr_t;
using Model::Contacts::ContactPtrList_t;
using Model::Contacts::Identity;

ContactsModel_ref::ContactsModel_ref(AbstractContactsLoader *loader, Type type, QObject *parent)
    : SafeThreadAbstractListModel(parent)
    , m_loader(loader)
    , m_type(type)
{
    Q_ASSERT(m_loader);
    m_loader->setParent(this);
    connect(m_loader, &AbstractContactsLoader::reloaded, this, &ContactsModel_ref::onReloaded);
}

int ContactsModel_ref::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    QReadLocker lock(locker());
    return int(m_contacts.size());
}

QVariant ContactsModel_ref::data(const QModelIndex &index, int role) const
{
    ContactPtr_t contact;
    {
        QReadLocker lock(locker());
        if (!index.isValid() || index.parent().isValid() || index.row() >= m_contacts.size())
            return {};
        contact = m_contacts.at(index.row());
    }
    const Model::Contacts::ContactAdapter4ContactsModel adapter(contact);
    switch (role) {
    case Qt::DisplayRole:
    case FullNameRole:
        return adapter.fullname();
    case IdentityRole:
        return Model::Contacts::identityToText(adapter.identity());
    case PositionRole:
        return adapter.position();
    case MainNumberRole:
        return adapter.mainNumber();
    case NumbersRole:
        return adapter.numbers();
    case KindRole:
        return int(adapter.kind());
    case IsKovRole:
        return adapter.isKov();
    default:
        return {};
    }
}

QHash<int, QByteArray> ContactsModel_ref::roleNames() const
{
    return {
        {Qt::DisplayRole, QByteArrayLiteral("display")},
        {IdentityRole, QByteArrayLiteral("identity")},
        {FullNameRole, QByteArrayLiteral("fullname")},
        {PositionRole, QByteArrayLiteral("position")},
        {MainNumberRole, QByteArrayLiteral("mainNumber")},
        {NumbersRole, QByteArrayLiteral("numbers")},
        {KindRole, QByteArrayLiteral("kind")},
        {IsKovRole, QByteArrayLiteral("isKov")},
    };
}

ContactPtrList_t ContactsModel_ref::contacts() const
{
    QReadLocker lock(locker());
    return m_contacts;
}

ContactPtr_t ContactsModel_ref::contactByIdentity(const Identity &identity) const
{
    QReadLocker lock(locker());
    const int row = rowOf(identity);
    return row < 0 ? ContactPtr_t() : m_contacts.at(row);
}

ContactPtr_t ContactsModel_ref::contactByNumber(const PhoneNumberString &number) const
{
    if (number.isEmpty())
        return {};
    QReadLocker lock(locker());
    for (const ContactPtr_t &contact : m_contacts) {
        const QStringList numbers = contact->numbers();
        for (const QString &own : numbers) {
            if (number == own)
                return contact;
        }
    }
    return {};
}

int ContactsModel_ref::rowOf(const Identity &identity) const
{
    for (int row = 0; row < m_contacts.size(); ++row) {
        if (m_contacts.at(row)->identity() == identity)
            return row;
    }
    return -1;
}

bool ContactsModel_ref::add(const ContactPtr_t &contact)
{
    if (!contact)
        return false;
    bool added = false;
    applyInModelThread([this, &contact, &added] {
        int row = 0;
        {
            QReadLocker lock(locker());
            if (rowOf(contact->identity()) >= 0)
                return;
            row = int(m_contacts.size());
        }
        beginInsertRows(QModelIndex(), row, row);
        {
            QWriteLocker lock(locker());
            m_contacts.append(contact);
        }
        endInsertRows();
        added = true;
    });
    return added;
}

bool ContactsModel_ref::deleteContact(const Identity &identity)
{
    bool removed = false;
    applyInModelThread([this, &identity, &removed] {
        int row = -1;
        {
            QReadLocker lock(locker());
            row = rowOf(identity);
        }
        if (row < 0)
            return;
        beginRemoveRows(QModelIndex(), row, row);
        {
            QWriteLocker lock(locker());
            m_contacts.removeAt(row);
        }
        endRemoveRows();
        removed = true;
    });
    return removed;
}

bool ContactsModel_ref::updateContact(const ContactPtr_t &contact)
{
    if (!contact)
        return false;
    bool updated = false;
    applyInModelThread([this, &contact, &updated] {
        int row = -1;
        {
            QWriteLocker lock(locker());
            row = rowOf(contact->identity());
            if (row < 0)
                return;
            m_contacts[row] = contact;
        }
        const QModelIndex changed = index(row);
        emit dataChanged(changed, changed);
        updated = true;
    });
    return updated;
}

void ContactsModel_ref::reload()
{
    m_loader->reload();
}

void ContactsModel_ref::onReloaded(const ContactPtrList_t &contacts)
{
    ContactPtrList_t appeared;
    applyInModelThread([this, &contacts, &appeared] {
        beginResetModel();
        {
            QWriteLocker lock(locker());
            if (m_filled) {
                for (const ContactPtr_t &contact : contacts) {
                    if (contact && rowOf(contact->identity()) < 0)
                        appeared.append(contact);
                }
            }
            m_contacts.clear();
            for (const ContactPtr_t &contact : contacts) {
                if (contact)
                    m_contacts.append(contact);
            }
            m_filled = true;
        }
        endResetModel();
    });
    if (!appeared.isEmpty())
        emit newContactsDetected(appeared);
}
