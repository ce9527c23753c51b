/*
 * Answers the list models' workplace questions about one contact. Each answer goes through
 * workplace(), which yields the contact as a Workplace only when its kind says so; otherwise the
 * method falls back to a neutral value.
 */
#include "contactadapter4contactsmodel.h"

namespace Model::Contacts {

ContactAdapter4ContactsModel::ContactAdapter4ContactsModel(const ContactConstPtr_t &contact)
    : m_contact(contact)
{
    Q_ASSERT(m_contact);
}

QSharedPointer<const Workplace> ContactAdapter4ContactsModel::workplace() const
{
    // The kind is checked before the cast, so a contact of another kind never reaches it; the
    // dynamic cast would still give null for an object that is no Workplace.
    if (m_contact->kind() != Kinds::Workplace)
        return {};
    return m_contact.dynamicCast<const Workplace>();
}

uchar ContactAdapter4ContactsModel::percentOfCreation() const
{
    const auto place = workplace();
    return place ? place->percentOfCreation() : uchar(0);
}

QString ContactAdapter4ContactsModel::creatingToken() const
{
    const auto place = workplace();
    return place ? place->creatingToken() : QString();
}

Workplace::ProcessName ContactAdapter4ContactsModel::processName() const
{
    const auto place = workplace();
    return place ? place->processName() : Workplace::ProcessUnknown;
}

QString ContactAdapter4ContactsModel::aName() const
{
    const auto place = workplace();
    // The number leaves as decimal text for the model role.
    return place ? QString::number(place->aName()) : QString();
}

} // namespace Model::Contacts
